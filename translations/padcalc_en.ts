<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>StandardValuesDesign</name>
    <message numerus="yes">
        <source>%n choice(s) overload a %1 part</source>
        <translation>
            <numerusform>%n choice overloads a %1 part</numerusform>
            <numerusform>%n choices overload a %1 part</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Best %n choice(s)</source>
        <translation>
            <numerusform>Best %n choice</numerusform>
            <numerusform>Best %n choices</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFormStd</name>
    <message numerus="yes">
        <source>Up to %n rows can be pinned: unpin one first</source>
        <translation>
            <numerusform>Up to %n row can be pinned: unpin it first</numerusform>
            <numerusform>Up to %n rows can be pinned: unpin one first</numerusform>
        </translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ChoicesModel</name>
    <message>
        <location filename="../dialogs/choicesmodel.cpp" line="110"/>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/choicesmodel.cpp" line="113"/>
        <source>%1 ! %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/choicesmodel.cpp" line="114"/>
        <source>%1&apos;s most loaded part takes %2 % of a %3 part&apos;s %4 W at %5 °C; smallest case that takes it: %6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/choicesmodel.cpp" line="121"/>
        <source>Over its rating. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/choicesmodel.cpp" line="200"/>
        <location filename="../dialogs/choicesmodel.cpp" line="204"/>
        <source>Pinned to the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/choicesmodel.cpp" line="229"/>
        <source>%1 ×2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/choicesmodel.cpp" line="248"/>
        <source>Load %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormStd</name>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="6"/>
        <source>Standard values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="15"/>
        <source>Pad:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="20"/>
        <source>Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="31"/>
        <source>&amp;Input Z (Ω):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="40"/>
        <source>O&amp;utput Z (Ω):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="49"/>
        <source>&amp;Loss (dB):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="58"/>
        <source>S&amp;eries:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="64"/>
        <source>Series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="70"/>
        <source>Allow &amp;pairs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="71"/>
        <source>Two parts in series or in parallel for one resistor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="76"/>
        <source>&amp;Tolerance (%):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="85"/>
        <source>Input po&amp;wer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="109"/>
        <source>Case si&amp;ze:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="115"/>
        <source>Case size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="116"/>
        <source>The parts&apos; parasitics and power rating; ideal parts have neither</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="122"/>
        <source>Ls (n&amp;H):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="131"/>
        <source>Cp (p&amp;F):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="140"/>
        <source>C&amp;g (pF):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="149"/>
        <source>Am&amp;bient (°C):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="158"/>
        <source>Sta&amp;rt:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="167"/>
        <source>&amp;Stop:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="176"/>
        <source>P&amp;oints:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="185"/>
        <source>Logarith&amp;mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="186"/>
        <source>Logarithmic sweep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="195"/>
        <source>Pad drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="200"/>
        <source>Ideal values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="224"/>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="238"/>
        <source>Standard-value choices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="260"/>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="269"/>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="275"/>
        <source>Bac&amp;k to defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../resources/stdvaldlg.ui" line="281"/>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResponsePanel</name>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="117"/>
        <source>Plotted choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="121"/>
        <source>Copy im&amp;age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="122"/>
        <source>Sa&amp;ve Touchstone…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="123"/>
        <source>Save &amp;netlist…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="127"/>
        <source>Frequency response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="133"/>
        <location filename="../dialogs/responsepanel.cpp" line="249"/>
        <source>Phase of S21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="135"/>
        <location filename="../dialogs/responsepanel.cpp" line="250"/>
        <source>Group delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="144"/>
        <source>Copy image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="150"/>
        <location filename="../dialogs/responsepanel.cpp" line="299"/>
        <source>Nothing to copy: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="230"/>
        <location filename="../dialogs/responsepanel.cpp" line="318"/>
        <source>Nothing to save: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="246"/>
        <source>Loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="247"/>
        <source>Return loss in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="248"/>
        <source>Return loss out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="259"/>
        <source>#%1 loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="260"/>
        <source>#%1 return loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="261"/>
        <source>#%1 phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="262"/>
        <source>#%1 group delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="299"/>
        <location filename="../dialogs/responsepanel.cpp" line="318"/>
        <source>no choice selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="332"/>
        <source>Saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="333"/>
        <source>Not saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="337"/>
        <source>Save Touchstone file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="338"/>
        <source>Touchstone files (*.s2p);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="347"/>
        <source>Save ngspice netlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/responsepanel.cpp" line="348"/>
        <source>ngspice netlists (*.cir *.sp *.net);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StandardValuesDesign</name>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="48"/>
        <location filename="../dialogs/stdvaldesign.cpp" line="50"/>
        <source>must be above 0 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="52"/>
        <source>must be above the start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="55"/>
        <source>from 2 to %1 points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="107"/>
        <source>Input impedance (Ω)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="109"/>
        <source>Output impedance (Ω)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="111"/>
        <source>Loss (dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="113"/>
        <source>Tolerance (%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="115"/>
        <source>Input power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="117"/>
        <source>Series inductance Ls (nH)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="119"/>
        <source>Parallel capacitance Cp (pF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="121"/>
        <source>Capacitance to ground Cg (pF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="123"/>
        <source>Ambient temperature (°C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="125"/>
        <source>Sweep start frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="127"/>
        <source>Sweep stop frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="131"/>
        <source>Sweep points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="254"/>
        <source>= input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="260"/>
        <source>W or dBm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="280"/>
        <source>Empty: the same as the input impedance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="283"/>
        <source>Set by the impedances: the least loss that matches both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="285"/>
        <source>Empty: the series&apos; own tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="287"/>
        <source>Watts, or dBm with dBm after the number; empty: no power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="290"/>
        <source>Hz, kHz, MHz or GHz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="294"/>
        <source>Empty: none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="294"/>
        <source>The chosen case&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="319"/>
        <location filename="../dialogs/stdvaldesign.cpp" line="373"/>
        <location filename="../dialogs/stdvaldesign.cpp" line="440"/>
        <source>empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="354"/>
        <source>&apos;%1&apos; is not a power such as 0.5 W or 27 dBm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="362"/>
        <source>up to %1 kW (+%2 dBm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="384"/>
        <source>&apos;%1&apos; is not a frequency such as 1 MHz or %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="403"/>
        <source>cannot be negative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="406"/>
        <source>up to %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="420"/>
        <source>from %1 to %2 °C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="442"/>
        <source>&apos;%1&apos; is not a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../dialogs/stdvaldesign.cpp" line="599"/>
        <source>%n choice(s) overload a %1 part</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="601"/>
        <source>no case size takes them all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="602"/>
        <source>%1 takes them all</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../dialogs/stdvaldesign.cpp" line="612"/>
        <source>Best %n choice(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="632"/>
        <source>%1: one in each line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="637"/>
        <source>Lmin = %1 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="638"/>
        <source>Ideal: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="649"/>
        <source>%1 pad, %2 Ω to %3 Ω, %4 dB, %5%6, %7 % tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldesign.cpp" line="653"/>
        <source> with pairs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormStd</name>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="84"/>
        <source>Ideal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="87"/>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="89"/>
        <source>Standar&amp;d choices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="90"/>
        <source>Fre&amp;quency response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="91"/>
        <source>Phase and group dela&amp;y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="130"/>
        <source>&amp;Standard values…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="149"/>
        <source>&amp;%1 %2</source>
        <comment>digit, topology</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="151"/>
        <source>%1 pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="261"/>
        <source>Pin to the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="271"/>
        <source>Unpin all</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../dialogs/stdvaldlg.cpp" line="446"/>
        <source>Up to %n rows can be pinned: unpin one first</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="482"/>
        <source>no choice selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="502"/>
        <source>#%1: %2; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="569"/>
        <source>Default columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/stdvaldlg.cpp" line="604"/>
        <source>Nothing to copy: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>padtext</name>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="11"/>
        <source>%1 of the %2 pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="12"/>
        <source>the %1 resistors of the %2 pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="13"/>
        <source>the %1 resistor of the %2 pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="14"/>
        <source>%1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="15"/>
        <source>The loss must be a finite number of dB above 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="16"/>
        <source>The tolerance must be above 0 % and below 100 %.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="17"/>
        <source>The power must be a finite number of watts above 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="18"/>
        <source>At least one choice must be asked for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="19"/>
        <source>No %1 pad for %2 keeps its resistors within 1 Ω to 10 MΩ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="20"/>
        <source>No %1 pad for %2 keeps its resistors within 1 Ω to 10 MΩ at any loss.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="22"/>
        <source>The %1 pad for %2 needs a loss of at least %3 dB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="23"/>
        <source>The %1 pad needs the same impedance at its input and its output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="25"/>
        <source>The %1 pad needs different impedances at its input and its output.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="27"/>
        <source>above 10 MΩ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="28"/>
        <source>below 1 Ω.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="29"/>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="30"/>
        <source>Loss too small for %1: %2 would be %3 Losses from %4 dB to %5 dB fit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="32"/>
        <source>Loss too large for %1: %2 would be %3 Losses from %4 dB to %5 dB fit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="34"/>
        <source>The impedance must be a finite number above 0 Ω.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="35"/>
        <source>The output impedance must be a finite number above 0 Ω.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="36"/>
        <source>The resistors must be finite numbers of ohms above 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="37"/>
        <source>The resistors are too far apart from each other or from the impedance to compute this pad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="40"/>
        <source>series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="41"/>
        <source>shunt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="42"/>
        <source>bridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="44"/>
        <source>loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="45"/>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="46"/>
        <source>return loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="47"/>
        <source>VSWR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="48"/>
        <source>return loss in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="49"/>
        <source>return loss out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="50"/>
        <source>VSWR in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="51"/>
        <source>VSWR out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="52"/>
        <source>loss min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="53"/>
        <source>loss max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="54"/>
        <source>noise figure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>topology</name>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="59"/>
        <source>π</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="60"/>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="61"/>
        <source>bridged-T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="62"/>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="63"/>
        <source>O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="64"/>
        <source>minimum-loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/enginewords.cpp" line="65"/>
        <source>minimum loss</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdviceModel</name>
    <message>
        <source>%1 pad with %2: %3; click to choose it</source>
        <translation>%1 衰减器，%2：%3；单击选用</translation>
    </message>
    <message>
        <source>ideal parts</source>
        <translation>理想元件</translation>
    </message>
    <message>
        <source>%1 parts</source>
        <translation>%1 元件</translation>
    </message>
    <message>
        <source>Ideal</source>
        <translation>理想</translation>
    </message>
</context>
<context>
    <name>ChoicesModel</name>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>%1 ! %2</source>
        <translation>%1 ! %2</translation>
    </message>
    <message>
        <source>%1&apos;s most loaded part takes %2 % of a %3 part&apos;s %4 W at %5 °C; smallest case that takes it: %6</source>
        <translation>%1 负载最重的元件承受 %3 元件在 %5 °C 下 %4 W 额定功率的 %2 %；能承受它的最小封装：%6</translation>
    </message>
    <message>
        <source>Over its rating. %1</source>
        <translation>超过额定功率。%1</translation>
    </message>
    <message>
        <source>Pinned to the plot</source>
        <translation>已固定到图上</translation>
    </message>
    <message>
        <source>%1 ×2</source>
        <translation>%1 ×2</translation>
    </message>
    <message>
        <source>Load %1</source>
        <translation>负载 %1</translation>
    </message>
    <message>
        <source>Loss from %1 to %2 dB over the sweep</source>
        <translation>扫频范围内损耗为 %1 至 %2 dB</translation>
    </message>
    <message>
        <source>Least over the sweep: %1 dB in, %2 dB out</source>
        <translation>扫频范围内最小值：输入 %1 dB，输出 %2 dB</translation>
    </message>
    <message>
        <source>meets</source>
        <translation>满足</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>至 %1</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Meets the requirement over the whole sweep</source>
        <translation>在整个扫频范围内满足要求</translation>
    </message>
    <message>
        <source>Misses by %1 dB</source>
        <translation>差 %1 dB</translation>
    </message>
    <message>
        <source>Reversible: its mirror image does the same with the ports swapped</source>
        <translation>可反接：其镜像在端口互换后性能相同</translation>
    </message>
    <message>
        <source>Builds that meet the requirement, of %1 with parts anywhere within their tolerance</source>
        <translation>元件在容差内任意取值的 %1 次组装中满足要求的比例</translation>
    </message>
    <message>
        <source>Being worked out</source>
        <translation>正在计算</translation>
    </message>
    <message>
        <source>Worst loss error</source>
        <translation>最大损耗误差</translation>
    </message>
    <message>
        <source>Worst return loss</source>
        <translation>最差回波损耗</translation>
    </message>
    <message>
        <source>Meets / fmax</source>
        <translation>满足 / fmax</translation>
    </message>
    <message>
        <source>Parts</source>
        <translation>元件数</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>良率</translation>
    </message>
</context>
<context>
    <name>FormStd</name>
    <message>
        <source>Standard values</source>
        <translation>标准阻值</translation>
    </message>
    <message>
        <source>Pad:</source>
        <translation>衰减器：</translation>
    </message>
    <message>
        <source>Pad</source>
        <translation>衰减器</translation>
    </message>
    <message>
        <source>&amp;Input Z (Ω):</source>
        <translation>输入阻抗(Ω)(&amp;I)：</translation>
    </message>
    <message>
        <source>O&amp;utput Z (Ω):</source>
        <translation>输出阻抗(Ω)(&amp;U)：</translation>
    </message>
    <message>
        <source>&amp;Loss (dB):</source>
        <translation>衰减(dB)(&amp;L)：</translation>
    </message>
    <message>
        <source>S&amp;eries:</source>
        <translation>系列(&amp;E)：</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>系列</translation>
    </message>
    <message>
        <source>Allow &amp;pairs</source>
        <translation>允许两个元件(&amp;P)</translation>
    </message>
    <message>
        <source>Two parts in series or in parallel for one resistor</source>
        <translation>一个电阻由两个元件串联或并联而成</translation>
    </message>
    <message>
        <source>&amp;Tolerance (%):</source>
        <translation>容差(%)(&amp;T)：</translation>
    </message>
    <message>
        <source>Input po&amp;wer:</source>
        <translation>输入功率(&amp;W)：</translation>
    </message>
    <message>
        <source>Case si&amp;ze:</source>
        <translation>封装(&amp;Z)：</translation>
    </message>
    <message>
        <source>Case size</source>
        <translation>封装</translation>
    </message>
    <message>
        <source>The parts&apos; parasitics and power rating; ideal parts have neither</source>
        <translation>元件的寄生参数和额定功率；理想元件两者都没有</translation>
    </message>
    <message>
        <source>Ls (n&amp;H):</source>
        <translation>Ls(nH)(&amp;H)：</translation>
    </message>
    <message>
        <source>Cp (p&amp;F):</source>
        <translation>Cp(pF)(&amp;F)：</translation>
    </message>
    <message>
        <source>C&amp;g (pF):</source>
        <translation>Cg(pF)(&amp;G)：</translation>
    </message>
    <message>
        <source>Am&amp;bient (°C):</source>
        <translation>环境温度(°C)(&amp;B)：</translation>
    </message>
    <message>
        <source>Sta&amp;rt:</source>
        <translation>起始(&amp;R)：</translation>
    </message>
    <message>
        <source>&amp;Stop:</source>
        <translation>终止(&amp;S)：</translation>
    </message>
    <message>
        <source>P&amp;oints:</source>
        <translation>点数(&amp;O)：</translation>
    </message>
    <message>
        <source>Logarith&amp;mic</source>
        <translation>对数(&amp;M)</translation>
    </message>
    <message>
        <source>Logarithmic sweep</source>
        <translation>对数扫描</translation>
    </message>
    <message>
        <source>Pad drawing</source>
        <translation>衰减器电路图</translation>
    </message>
    <message>
        <source>Ideal values</source>
        <translation>理想值</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Standard-value choices</source>
        <translation>标准阻值组合</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>Bac&amp;k to defaults</source>
        <translation>恢复默认值(&amp;K)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
</context>
<context>
    <name>ResponsePanel</name>
    <message>
        <source>Plotted choice</source>
        <translation>所示组合</translation>
    </message>
    <message>
        <source>Copy im&amp;age</source>
        <translation>复制图像(&amp;A)</translation>
    </message>
    <message>
        <source>Sa&amp;ve Touchstone…</source>
        <translation>保存 Touchstone(&amp;V)…</translation>
    </message>
    <message>
        <source>Save &amp;netlist…</source>
        <translation>保存网表(&amp;N)…</translation>
    </message>
    <message>
        <source>Frequency response</source>
        <translation>频率响应</translation>
    </message>
    <message>
        <source>Phase of S21</source>
        <translation>S21 相位</translation>
    </message>
    <message>
        <source>Group delay</source>
        <translation>群时延</translation>
    </message>
    <message>
        <source>Copy image</source>
        <translation>复制图像</translation>
    </message>
    <message>
        <source>Nothing to copy: %1</source>
        <translation>没有可复制的内容：%1</translation>
    </message>
    <message>
        <source>Nothing to save: %1</source>
        <translation>没有可保存的内容：%1</translation>
    </message>
    <message>
        <source>Loss</source>
        <translation>衰减</translation>
    </message>
    <message>
        <source>Return loss in</source>
        <translation>输入回波损耗</translation>
    </message>
    <message>
        <source>Return loss out</source>
        <translation>输出回波损耗</translation>
    </message>
    <message>
        <source>#%1 loss</source>
        <translation>#%1 衰减</translation>
    </message>
    <message>
        <source>#%1 return loss</source>
        <translation>#%1 回波损耗</translation>
    </message>
    <message>
        <source>#%1 phase</source>
        <translation>#%1 相位</translation>
    </message>
    <message>
        <source>#%1 group delay</source>
        <translation>#%1 群时延</translation>
    </message>
    <message>
        <source>no choice selected</source>
        <translation>未选择组合</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>未保存：%1</translation>
    </message>
    <message>
        <source>Save Touchstone file</source>
        <translation>保存 Touchstone 文件</translation>
    </message>
    <message>
        <source>Touchstone files (*.s2p);;All files (*)</source>
        <translation>Touchstone 文件 (*.s2p);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Save ngspice netlist</source>
        <translation>保存 ngspice 网表</translation>
    </message>
    <message>
        <source>ngspice netlists (*.cir *.sp *.net);;All files (*)</source>
        <translation>ngspice 网表 (*.cir *.sp *.net);;所有文件 (*)</translation>
    </message>
    <message>
        <source>± loss</source>
        <translation>± 损耗</translation>
    </message>
    <message>
        <source>Return loss</source>
        <translation>回波损耗</translation>
    </message>
    <message>
        <source>Least return loss</source>
        <translation>最小回波损耗</translation>
    </message>
</context>
<context>
    <name>StandardValuesDesign</name>
    <message>
        <source>must be above 0 Hz</source>
        <translation>必须大于 0 Hz</translation>
    </message>
    <message>
        <source>must be above the start</source>
        <translation>必须大于起始频率</translation>
    </message>
    <message>
        <source>from 2 to %1 points</source>
        <translation>2 到 %1 个点</translation>
    </message>
    <message>
        <source>Input impedance (Ω)</source>
        <translation>输入阻抗(Ω)</translation>
    </message>
    <message>
        <source>Output impedance (Ω)</source>
        <translation>输出阻抗(Ω)</translation>
    </message>
    <message>
        <source>Loss (dB)</source>
        <translation>衰减(dB)</translation>
    </message>
    <message>
        <source>Tolerance (%)</source>
        <translation>容差(%)</translation>
    </message>
    <message>
        <source>Input power</source>
        <translation>输入功率</translation>
    </message>
    <message>
        <source>Series inductance Ls (nH)</source>
        <translation>串联电感 Ls(nH)</translation>
    </message>
    <message>
        <source>Parallel capacitance Cp (pF)</source>
        <translation>并联电容 Cp(pF)</translation>
    </message>
    <message>
        <source>Capacitance to ground Cg (pF)</source>
        <translation>对地电容 Cg(pF)</translation>
    </message>
    <message>
        <source>Ambient temperature (°C)</source>
        <translation>环境温度(°C)</translation>
    </message>
    <message>
        <source>Sweep start frequency</source>
        <translation>扫描起始频率</translation>
    </message>
    <message>
        <source>Sweep stop frequency</source>
        <translation>扫描终止频率</translation>
    </message>
    <message>
        <source>Sweep points</source>
        <translation>扫描点数</translation>
    </message>
    <message>
        <source>= input</source>
        <translation>= 输入</translation>
    </message>
    <message>
        <source>W or dBm</source>
        <translation>W 或 dBm</translation>
    </message>
    <message>
        <source>Empty: the same as the input impedance</source>
        <translation>空：与输入阻抗相同</translation>
    </message>
    <message>
        <source>Set by the impedances: the least loss that matches both</source>
        <translation>由阻抗决定：两端都匹配的最小衰减</translation>
    </message>
    <message>
        <source>Empty: the series&apos; own tolerance</source>
        <translation>空：该系列自身的容差</translation>
    </message>
    <message>
        <source>Watts, or dBm with dBm after the number; empty: no power</source>
        <translation>瓦，或在数字后加 dBm；空：不计功率</translation>
    </message>
    <message>
        <source>Hz, kHz, MHz or GHz</source>
        <translation>Hz、kHz、MHz 或 GHz</translation>
    </message>
    <message>
        <source>Empty: none</source>
        <translation>空：无</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>为空</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a power such as 0.5 W or 27 dBm</source>
        <translation>“%1”不是功率，例如 0.5 W 或 27 dBm</translation>
    </message>
    <message>
        <source>up to %1 kW (+%2 dBm)</source>
        <translation>最大 %1 kW（+%2 dBm）</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a frequency such as 1 MHz or %2</source>
        <translation>“%1”不是频率，例如 1 MHz 或 %2</translation>
    </message>
    <message>
        <source>cannot be negative</source>
        <translation>不能为负</translation>
    </message>
    <message>
        <source>up to %1 %2</source>
        <translation>最大 %1 %2</translation>
    </message>
    <message>
        <source>from %1 to %2 °C</source>
        <translation>%1 到 %2 °C</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a whole number</source>
        <translation>“%1”不是整数</translation>
    </message>
    <message numerus="yes">
        <source>%n choice(s) overload a %1 part</source>
        <translation>
            <numerusform>%n 个组合使 %1 元件过载</numerusform>
        </translation>
    </message>
    <message>
        <source>no case size takes them all</source>
        <translation>没有封装能全部承受</translation>
    </message>
    <message>
        <source>%1 takes them all</source>
        <translation>%1 能全部承受</translation>
    </message>
    <message numerus="yes">
        <source>Best %n choice(s)</source>
        <translation>
            <numerusform>最佳 %n 个组合</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: one in each line</source>
        <translation>%1：每条线各一个</translation>
    </message>
    <message>
        <source>Lmin = %1 dB</source>
        <translation>Lmin = %1 dB</translation>
    </message>
    <message>
        <source>Ideal: %1</source>
        <translation>理想值：%1</translation>
    </message>
    <message>
        <source>%1 pad, %2 Ω to %3 Ω, %4 dB, %5%6, %7 % tolerance</source>
        <translation>%1 型衰减器，%2 Ω 至 %3 Ω，%4 dB，%5%6，容差 %7 %</translation>
    </message>
    <message>
        <source> with pairs</source>
        <translation>（两个元件）</translation>
    </message>
    <message>
        <source>Set by the case size</source>
        <translation>由封装决定</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>field, what is wrong</comment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>“%1”不是有效的数字</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is too large a number</source>
        <translation>“%1”这个数太大</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>which choices overload, which case takes them</comment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>; </source>
        <comment>between statements</comment>
        <translation>；</translation>
    </message>
    <message>
        <source>at most %1</source>
        <translation>最高 %1</translation>
    </message>
    <message>
        <source>too many points for so narrow a sweep: they would repeat</source>
        <translation>扫描范围太窄，点数太多：频率会重复</translation>
    </message>
    <message>
        <source>± loss (dB)</source>
        <translation>± 损耗 (dB)</translation>
    </message>
    <message>
        <source>Least return loss (dB)</source>
        <translation>最小回波损耗 (dB)</translation>
    </message>
    <message>
        <source>The loss may be off by this much at any frequency of the sweep</source>
        <translation>扫频范围内任一频率的损耗可偏离此值</translation>
    </message>
    <message>
        <source>Both ports at every frequency of the sweep</source>
        <translation>两个端口在扫频范围内的每个频率</translation>
    </message>
    <message>
        <source>above 0 and up to %1 dB</source>
        <translation>须大于 0 且不超过 %1 dB</translation>
    </message>
    <message>
        <source>cannot be built</source>
        <translation>无法构建</translation>
    </message>
    <message>
        <source>misses by %1 dB</source>
        <translation>差 %1 dB</translation>
    </message>
    <message>
        <source>meets</source>
        <translation>满足</translation>
    </message>
    <message>
        <source>meets up to %1 and beyond</source>
        <translation>满足至 %1 及以上</translation>
    </message>
    <message>
        <source>meets up to %1</source>
        <translation>满足至 %1</translation>
    </message>
    <message>
        <source>ranking for the band…</source>
        <translation>正在按频带排序…</translation>
    </message>
    <message>
        <source>%1 of %2 meet the requirement</source>
        <translation>%2 个中有 %1 个满足要求</translation>
    </message>
    <message>
        <source>none meets the requirement; looking for a pad that does…</source>
        <translation>没有满足要求的选择；正在寻找满足要求的衰减器…</translation>
    </message>
    <message>
        <source>none meets the requirement, nor does any other pad</source>
        <translation>没有满足要求的选择，其他衰减器也不满足</translation>
    </message>
    <message>
        <source>%1 pad</source>
        <comment>topology</comment>
        <translation>%1 衰减器</translation>
    </message>
    <message>
        <source>%1 parts</source>
        <translation>%1 元件</translation>
    </message>
    <message>
        <source>ideal parts</source>
        <translation>理想元件</translation>
    </message>
    <message>
        <source>none meets the requirement; best: %1 with %2, %3</source>
        <translation>没有满足要求的选择；最佳：%1，%2，%3</translation>
    </message>
</context>
<context>
    <name>TFormStd</name>
    <message>
        <source>Ideal</source>
        <translation>理想</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Standar&amp;d choices</source>
        <translation>标准组合(&amp;D)</translation>
    </message>
    <message>
        <source>Fre&amp;quency response</source>
        <translation>频率响应(&amp;Q)</translation>
    </message>
    <message>
        <source>Phase and group dela&amp;y</source>
        <translation>相位和群时延(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;Standard values…</source>
        <translation>标准阻值(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <comment>digit, topology</comment>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>%1 pad</source>
        <translation>%1衰减器</translation>
    </message>
    <message>
        <source>Pin to the plot</source>
        <translation>固定到图上</translation>
    </message>
    <message>
        <source>Unpin all</source>
        <translation>全部取消固定</translation>
    </message>
    <message numerus="yes">
        <source>Up to %n rows can be pinned: unpin one first</source>
        <translation>
            <numerusform>最多可固定 %n 行：请先取消固定一行</numerusform>
        </translation>
    </message>
    <message>
        <source>no choice selected</source>
        <translation>未选择组合</translation>
    </message>
    <message>
        <source>#%1: %2; %3</source>
        <translation>#%1：%2；%3</translation>
    </message>
    <message>
        <source>Default columns</source>
        <translation>默认列</translation>
    </message>
    <message>
        <source>Nothing to copy: %1</source>
        <translation>没有可复制的内容：%1</translation>
    </message>
    <message>
        <source>&amp;7 ± loss (dB):</source>
        <translation>± 损耗 (dB)(&amp;7)：</translation>
    </message>
    <message>
        <source>&amp;8 Least return loss (dB):</source>
        <translation>最小回波损耗 (dB)(&amp;8)：</translation>
    </message>
    <message>
        <source>Requirement over the sweep:</source>
        <translation>扫频范围内的要求：</translation>
    </message>
    <message>
        <source>Advice: each pad with each case size over the band</source>
        <translation>建议：各衰减器在各封装下的频带表现</translation>
    </message>
    <message>
        <source>&amp;9 Advice</source>
        <translation>建议(&amp;9)</translation>
    </message>
</context>
<context>
    <name>padtext</name>
    <message>
        <source>%1 of the %2 pad</source>
        <translation>%2 型衰减器的 %1</translation>
    </message>
    <message>
        <source>the %1 resistors of the %2 pad</source>
        <translation>%2 型衰减器的%1电阻</translation>
    </message>
    <message>
        <source>the %1 resistor of the %2 pad</source>
        <translation>%2 型衰减器的%1电阻</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 至 %2</translation>
    </message>
    <message>
        <source>The loss must be a finite number of dB above 0.</source>
        <translation>衰减必须是大于 0 的有限 dB 数。</translation>
    </message>
    <message>
        <source>The tolerance must be above 0 % and below 100 %.</source>
        <translation>容差必须大于 0 % 且小于 100 %。</translation>
    </message>
    <message>
        <source>The power must be a finite number of watts above 0.</source>
        <translation>功率必须是大于 0 的有限瓦数。</translation>
    </message>
    <message>
        <source>At least one choice must be asked for.</source>
        <translation>至少要求一个组合。</translation>
    </message>
    <message>
        <source>No %1 pad for %2 keeps its resistors within 1 Ω to 10 MΩ.</source>
        <translation>%2 的 %1 型衰减器无法使电阻保持在 1 Ω 到 10 MΩ 之间。</translation>
    </message>
    <message>
        <source>No %1 pad for %2 keeps its resistors within 1 Ω to 10 MΩ at any loss.</source>
        <translation>%2 的 %1 型衰减器在任何衰减下都无法使电阻保持在 1 Ω 到 10 MΩ 之间。</translation>
    </message>
    <message>
        <source>The %1 pad for %2 needs a loss of at least %3 dB.</source>
        <translation>%2 的 %1 型衰减器需要至少 %3 dB 的衰减。</translation>
    </message>
    <message>
        <source>The %1 pad needs the same impedance at its input and its output.</source>
        <translation>%1 型衰减器的输入和输出阻抗必须相同。</translation>
    </message>
    <message>
        <source>The %1 pad needs different impedances at its input and its output.</source>
        <translation>%1 型衰减器的输入和输出阻抗必须不同。</translation>
    </message>
    <message>
        <source>above 10 MΩ.</source>
        <translation>大于 10 MΩ。</translation>
    </message>
    <message>
        <source>below 1 Ω.</source>
        <translation>小于 1 Ω。</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1，%2</translation>
    </message>
    <message>
        <source>Loss too small for %1: %2 would be %3 Losses from %4 dB to %5 dB fit.</source>
        <translation>对 %1 而言衰减太小：%2 将为 %3 %4 dB 到 %5 dB 的衰减可行。</translation>
    </message>
    <message>
        <source>Loss too large for %1: %2 would be %3 Losses from %4 dB to %5 dB fit.</source>
        <translation>对 %1 而言衰减太大：%2 将为 %3 %4 dB 到 %5 dB 的衰减可行。</translation>
    </message>
    <message>
        <source>The impedance must be a finite number above 0 Ω.</source>
        <translation>阻抗必须是大于 0 Ω 的有限数。</translation>
    </message>
    <message>
        <source>The output impedance must be a finite number above 0 Ω.</source>
        <translation>输出阻抗必须是大于 0 Ω 的有限数。</translation>
    </message>
    <message>
        <source>The resistors must be finite numbers of ohms above 0.</source>
        <translation>电阻必须是大于 0 的有限欧姆数。</translation>
    </message>
    <message>
        <source>The resistors are too far apart from each other or from the impedance to compute this pad.</source>
        <translation>电阻彼此之间或与阻抗相差太大，无法计算此衰减器。</translation>
    </message>
    <message>
        <source>series</source>
        <translation>串联</translation>
    </message>
    <message>
        <source>shunt</source>
        <translation>并联</translation>
    </message>
    <message>
        <source>bridge</source>
        <translation>桥接</translation>
    </message>
    <message>
        <source>loss</source>
        <translation>衰减</translation>
    </message>
    <message>
        <source>error</source>
        <translation>误差</translation>
    </message>
    <message>
        <source>return loss</source>
        <translation>回波损耗</translation>
    </message>
    <message>
        <source>VSWR</source>
        <translation>驻波比</translation>
    </message>
    <message>
        <source>return loss in</source>
        <translation>输入回波损耗</translation>
    </message>
    <message>
        <source>return loss out</source>
        <translation>输出回波损耗</translation>
    </message>
    <message>
        <source>VSWR in</source>
        <translation>输入驻波比</translation>
    </message>
    <message>
        <source>VSWR out</source>
        <translation>输出驻波比</translation>
    </message>
    <message>
        <source>loss min</source>
        <translation>最小衰减</translation>
    </message>
    <message>
        <source>loss max</source>
        <translation>最大衰减</translation>
    </message>
    <message>
        <source>noise figure</source>
        <translation>噪声系数</translation>
    </message>
</context>
<context>
    <name>topology</name>
    <message>
        <source>π</source>
        <translation>π 型</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T 型</translation>
    </message>
    <message>
        <source>bridged-T</source>
        <translation>桥 T 型</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H 型</translation>
    </message>
    <message>
        <source>O</source>
        <translation>O 型</translation>
    </message>
    <message>
        <source>minimum-loss</source>
        <translation>最小损耗</translation>
    </message>
    <message>
        <source>minimum loss</source>
        <translation>最小损耗</translation>
    </message>
</context>
</TS>

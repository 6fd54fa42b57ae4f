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
    <name>Measurement</name>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>Fitting the parasitics…</source>
        <translation>正在拟合寄生参数…</translation>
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
        <translation type="vanished">保存 Touchstone(&amp;V)…</translation>
    </message>
    <message>
        <source>Save &amp;netlist…</source>
        <translation type="vanished">保存网表(&amp;N)…</translation>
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
        <translation type="vanished">#%1 衰减</translation>
    </message>
    <message>
        <source>#%1 return loss</source>
        <translation type="vanished">#%1 回波损耗</translation>
    </message>
    <message>
        <source>#%1 phase</source>
        <translation type="vanished">#%1 相位</translation>
    </message>
    <message>
        <source>#%1 group delay</source>
        <translation type="vanished">#%1 群时延</translation>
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
        <translation type="vanished">Touchstone 文件 (*.s2p);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Save ngspice netlist</source>
        <translation>保存 ngspice 网表</translation>
    </message>
    <message>
        <source>ngspice netlists (*.cir *.sp *.net);;All files (*)</source>
        <translation type="vanished">ngspice 网表 (*.cir *.sp *.net);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Not loaded: %1</source>
        <translation>未载入：%1</translation>
    </message>
    <message>
        <source>Not loaded: %1: %2</source>
        <translation>未载入：%1：%2</translation>
    </message>
    <message>
        <source>Return loss</source>
        <translation>回波损耗</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>保存(&amp;V)</translation>
    </message>
    <message>
        <source>Save &amp;Touchstone file…</source>
        <translation>保存 Touchstone 文件(&amp;T)…</translation>
    </message>
    <message>
        <source>Save ngspice &amp;netlist…</source>
        <translation>保存 ngspice 网表(&amp;N)…</translation>
    </message>
    <message>
        <source>Save &amp;KiCad schematic…</source>
        <translation>保存 KiCad 原理图(&amp;K)…</translation>
    </message>
    <message>
        <source>&amp;Copy KiCad schematic</source>
        <translation>复制 KiCad 原理图(&amp;C)</translation>
    </message>
    <message>
        <source>Save &amp;parts list…</source>
        <translation>保存元件清单(&amp;P)…</translation>
    </message>
    <message>
        <source>Measureme&amp;nt</source>
        <translation>测量(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Load measurement…</source>
        <translation>载入测量(&amp;L)…</translation>
    </message>
    <message>
        <source>&amp;Remove measurement</source>
        <translation>移除测量(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Fit parasitics</source>
        <translation>拟合寄生参数(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Use as custom case</source>
        <translation>用作自定义封装(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Save case…</source>
        <translation>保存封装参数(&amp;S)…</translation>
    </message>
    <message>
        <source>L&amp;oad case…</source>
        <translation>载入封装参数(&amp;O)…</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Phase and group delay</source>
        <translation>相位和群时延</translation>
    </message>
    <message>
        <source>Measured loss</source>
        <translation>实测衰减</translation>
    </message>
    <message>
        <source>Measured return loss in</source>
        <translation>实测输入回波损耗</translation>
    </message>
    <message>
        <source>Measured return loss out</source>
        <translation>实测输出回波损耗</translation>
    </message>
    <message>
        <source>Measured phase of S21</source>
        <translation>实测 S21 相位</translation>
    </message>
    <message>
        <source>Measured group delay</source>
        <translation>实测群时延</translation>
    </message>
    <message>
        <source>Worse return loss</source>
        <translation>较差的回波损耗</translation>
    </message>
    <message>
        <source>Touchstone files (*.s2p)</source>
        <translation>Touchstone 文件 (*.s2p)</translation>
    </message>
    <message>
        <source>Touchstone 2.0, %1 and %2 at their ports (*.s2p)</source>
        <translation>Touchstone 2.0，两端口分别为 %1 和 %2 (*.s2p)</translation>
    </message>
    <message>
        <source>Touchstone 1.0 on %1 at both ports (*.s2p)</source>
        <translation>Touchstone 1.0，两端口均为 %1 (*.s2p)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Saved %1, on %2 at both ports</source>
        <translation>已保存 %1，两端口均为 %2</translation>
    </message>
    <message>
        <source>ngspice netlists (*.cir *.sp *.net)</source>
        <translation>ngspice 网表 (*.cir *.sp *.net)</translation>
    </message>
    <message>
        <source>Saved %1; ngspice writes %2 beside it</source>
        <translation>已保存 %1；ngspice 在其旁边写出 %2</translation>
    </message>
    <message>
        <source>; </source>
        <comment>between statements</comment>
        <translation>；</translation>
    </message>
    <message>
        <source>Save KiCad schematic</source>
        <translation>保存 KiCad 原理图</translation>
    </message>
    <message>
        <source>KiCad schematics (*.kicad_sch)</source>
        <translation>KiCad 原理图 (*.kicad_sch)</translation>
    </message>
    <message>
        <source>Copied the KiCad schematic: paste it into KiCad&apos;s schematic editor</source>
        <translation>已复制 KiCad 原理图：请粘贴到 KiCad 原理图编辑器中</translation>
    </message>
    <message>
        <source>Save parts list</source>
        <translation>保存元件清单</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>Nothing to fit: %1</source>
        <translation>没有可拟合的内容：%1</translation>
    </message>
    <message>
        <source>no measurement loaded</source>
        <translation>未载入测量</translation>
    </message>
    <message>
        <source>The fit is still running</source>
        <translation>拟合仍在进行</translation>
    </message>
    <message>
        <source>Fit the parasitics to a measurement first</source>
        <translation>请先对测量拟合寄生参数</translation>
    </message>
    <message>
        <source>The model does not explain this measurement: its values are no board&apos;s</source>
        <translation>模型无法解释此测量：其数值并非这块板的参数</translation>
    </message>
    <message>
        <source>The measurement does not fix every value</source>
        <translation>此测量不能确定所有数值</translation>
    </message>
    <message>
        <source>Measured: %1</source>
        <translation>实测：%1</translation>
    </message>
    <message>
        <source>Load measurement</source>
        <translation>载入测量</translation>
    </message>
    <message>
        <source>Touchstone files (*.s2p *.S2P *.ts);;All files (*)</source>
        <translation>Touchstone 文件 (*.s2p *.S2P *.ts);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Loaded %1</source>
        <translation>已载入 %1</translation>
    </message>
    <message>
        <source>Custom parasitics from the fit to %1: %2</source>
        <translation>来自对 %1 拟合的自定义寄生参数：%2</translation>
    </message>
    <message>
        <source>Save case</source>
        <translation>保存封装参数</translation>
    </message>
    <message>
        <source>A name for the parasitics fitted to the measurement (%1):</source>
        <translation>为对测量拟合得到的寄生参数命名（%1）：</translation>
    </message>
    <message>
        <source>A name for the parts&apos; parasitics (%1):</source>
        <translation>为元件的寄生参数命名（%1）：</translation>
    </message>
    <message>
        <source>Case files (*.txt)</source>
        <translation>封装参数文件 (*.txt)</translation>
    </message>
    <message>
        <source>Load case</source>
        <translation>载入封装参数</translation>
    </message>
    <message>
        <source>Case files (*.txt);;All files (*)</source>
        <translation>封装参数文件 (*.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Custom parasitics from %1: %2</source>
        <translation>来自 %1 的自定义寄生参数：%2</translation>
    </message>
    <message>
        <source>± loss</source>
        <translation>± 损耗</translation>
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
        <translation type="vanished">满足至 %1 及以上</translation>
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
    <message>
        <source>meets past %1</source>
        <translation>超过 %1 仍满足</translation>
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
        <source>The measurement holds no frequency to fit.</source>
        <translation>测量中没有可供拟合的频率。</translation>
    </message>
    <message>
        <source>The parasitics to start from must lie within 0 to %1 nH (Ls) and 0 to %2 pF (Cp, Cg).</source>
        <translation>起始寄生参数必须在 0 至 %1 nH（Ls）和 0 至 %2 pF（Cp、Cg）之间。</translation>
    </message>
    <message>
        <source>The model explains this measurement: at every frequency what the fit leaves is noise, or less than %1 % of what the parasitics do, or below %2.</source>
        <translation>模型能解释此测量：在每个频率上，拟合剩下的只是噪声，或小于寄生参数作用的 %1 %，或低于 %2。</translation>
    </message>
    <message>
        <source>The fit did not settle; the values may improve from another start.</source>
        <translation>拟合未收敛；换一个起点，数值可能更好。</translation>
    </message>
    <message>
        <source>after the fit |ΔS| reaches %1 (%2 at %3)</source>
        <translation>拟合后 |ΔS| 达到 %1（%2，于 %3）</translation>
    </message>
    <message>
        <source>; at %1 it leaves %2 % of what the parasitics do</source>
        <translation>；在 %1 处剩下寄生参数作用的 %2 %</translation>
    </message>
    <message>
        <source>The model does not explain this measurement above %1: %2.</source>
        <translation>模型无法解释此测量在 %1 以上的部分：%2。</translation>
    </message>
    <message>
        <source>The model does not explain this measurement at any of its frequencies: %1.</source>
        <translation>模型在此测量的任何频率上都无法解释它：%1。</translation>
    </message>
    <message>
        <source>Ground-via and trace inductance, which the model leaves out, are the usual cause; the values found are not this board&apos;s parasitics.</source>
        <translation>通常的原因是模型未包含的接地过孔和走线电感；所得数值并非这块板的寄生参数。</translation>
    </message>
    <message>
        <source>Residual: RMS |ΔS| %1 (%2 at the start), worst %3 (%4 at %5).</source>
        <translation>残差：RMS |ΔS| %1（起始时 %2），最大 %3（%4，于 %5）。</translation>
    </message>
    <message>
        <source>Residual: none, the fit gives the measurement exactly (RMS |ΔS| %1 at the start).</source>
        <translation>残差：无，拟合与测量完全一致（起始时 RMS |ΔS| %1）。</translation>
    </message>
    <message>
        <source>The best fit, which does not explain it: %1.</source>
        <translation>最佳拟合（不能解释此测量）：%1。</translation>
    </message>
    <message>
        <source>(held at the limit)</source>
        <translation>（保持在极限值）</translation>
    </message>
    <message>
        <source>%1: not determined; over these frequencies it acts as %2 does, and the measurement cannot tell them apart.</source>
        <translation>%1：无法确定；在这些频率上它的作用与 %2 相同，测量无法区分二者。</translation>
    </message>
    <message>
        <source>%1: not determined; the measurement hardly shows it (its best fit: %2 %3).</source>
        <translation>%1：无法确定；测量几乎体现不出它（最佳拟合：%2 %3）。</translation>
    </message>
    <message>
        <source>%1: as the model gives it</source>
        <translation>%1：与模型一致</translation>
    </message>
    <message>
        <source>%1: at most %2 dB more than the model (at %3)</source>
        <translation>%1：最多比模型大 %2 dB（于 %3）</translation>
    </message>
    <message>
        <source>%1: at most %2 dB less than the model (at %3)</source>
        <translation>%1：最多比模型小 %2 dB（于 %3）</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
    <message>
        <source>the file&apos;s name ends in .s%1p, a file of %1 ports; padcalc reads two-ports (.s2p)</source>
        <translation>文件名以 .s%1p 结尾，是 %1 端口文件；padcalc 只读取二端口文件（.s2p）</translation>
    </message>
    <message>
        <source>binary data (a byte of value %1): this is not a Touchstone text file</source>
        <translation>二进制数据（值为 %1 的字节）：这不是 Touchstone 文本文件</translation>
    </message>
    <message>
        <source>[Reference] needs one value for each of the 2 ports</source>
        <translation>[Reference] 需要为 2 个端口各给出一个值</translation>
    </message>
    <message>
        <source>a keyword without its closing ]</source>
        <translation>关键字缺少结尾的 ]</translation>
    </message>
    <message>
        <source>a second [Version]</source>
        <translation>第二个 [Version]</translation>
    </message>
    <message>
        <source>[Version] must come first, before the option line and the data</source>
        <translation>[Version] 必须位于最前，在选项行和数据之前</translation>
    </message>
    <message>
        <source>[Version] %1: padcalc reads versions 1, 2.0 and 2.1</source>
        <translation>[Version] %1：padcalc 读取 1、2.0 和 2.1 版</translation>
    </message>
    <message>
        <source>%1 before [Version]: a version 2 file begins with [Version], a version 1 file has no keywords</source>
        <translation>%1 位于 [Version] 之前：第 2 版文件以 [Version] 开头，第 1 版文件没有关键字</translation>
    </message>
    <message>
        <source>%1 in a version 1 file (one without [Version] on its first line)</source>
        <translation>第 1 版文件（首行没有 [Version]）中出现 %1</translation>
    </message>
    <message>
        <source>%1 after [Network Data]</source>
        <translation>%1 位于 [Network Data] 之后</translation>
    </message>
    <message>
        <source>%1 takes a whole number of at least %2</source>
        <translation>%1 需要不小于 %2 的整数</translation>
    </message>
    <message>
        <source>a second %1</source>
        <translation>第二个 %1</translation>
    </message>
    <message>
        <source>a file of %1 ports; padcalc reads two-ports</source>
        <translation>%1 端口文件；padcalc 只读取二端口文件</translation>
    </message>
    <message>
        <source>[Two-Port Data Order] is 12_21 or 21_12, not %1</source>
        <translation>[Two-Port Data Order] 应为 12_21 或 21_12，而不是 %1</translation>
    </message>
    <message>
        <source>[Matrix Format] is Full, Lower or Upper, not %1</source>
        <translation>[Matrix Format] 应为 Full、Lower 或 Upper，而不是 %1</translation>
    </message>
    <message>
        <source>mixed-mode data: padcalc reads single-ended two-ports</source>
        <translation>混合模式数据：padcalc 只读取单端二端口</translation>
    </message>
    <message>
        <source>[Network Data] before the option line (such as # GHz S MA R 50)</source>
        <translation>[Network Data] 位于选项行（如 # GHz S MA R 50）之前</translation>
    </message>
    <message>
        <source>[Network Data] without %1, which a version 2 file must give before it</source>
        <translation>[Network Data] 之前缺少 %1，第 2 版文件必须先给出它</translation>
    </message>
    <message>
        <source>%1 without [Network Data] before it</source>
        <translation>%1 之前没有 [Network Data]</translation>
    </message>
    <message>
        <source>%1 is not a Touchstone keyword</source>
        <translation>%1 不是 Touchstone 关键字</translation>
    </message>
    <message>
        <source>a reference of %1: it must be a number of ohms above 0</source>
        <translation>参考阻抗为 %1：它必须是大于 0 的欧姆数</translation>
    </message>
    <message>
        <source>[Reference] gives more than one value for each of the 2 ports</source>
        <translation>[Reference] 为 2 个端口给出的值多于各一个</translation>
    </message>
    <message>
        <source>a second option line (the first: line %1)</source>
        <translation>第二个选项行（第一个在第 %1 行）</translation>
    </message>
    <message>
        <source>the option line after [Network Data]</source>
        <translation>选项行位于 [Network Data] 之后</translation>
    </message>
    <message>
        <source>the option line gives %1 twice</source>
        <translation>选项行两次给出 %1</translation>
    </message>
    <message>
        <source>%1-parameters: padcalc reads S, Y and Z</source>
        <translation>%1 参数：padcalc 读取 S、Y 和 Z 参数</translation>
    </message>
    <message>
        <source>a reference of %1 Ohm: it must be above 0</source>
        <translation>参考阻抗为 %1 Ω：它必须大于 0</translation>
    </message>
    <message>
        <source>R on the option line without the reference in ohms</source>
        <translation>选项行中的 R 后缺少以欧姆为单位的参考阻抗</translation>
    </message>
    <message>
        <source>more references on the option line than a two-port has ports</source>
        <translation>选项行中的参考阻抗多于二端口的端口数</translation>
    </message>
    <message>
        <source>%1 is not an option: the option line takes a frequency unit (Hz, kHz, MHz or GHz), S, Y or Z, RI, MA or DB, and R with the reference</source>
        <translation>%1 不是选项：选项行包含频率单位（Hz、kHz、MHz 或 GHz），S、Y 或 Z，RI、MA 或 DB，以及 R 和参考阻抗</translation>
    </message>
    <message>
        <source>numbers before the option line (such as # GHz S MA R 50)</source>
        <translation>选项行（如 # GHz S MA R 50）之前出现数字</translation>
    </message>
    <message>
        <source>numbers before [Network Data], which a version 2 file must give first</source>
        <translation>[Network Data] 之前出现数字，第 2 版文件必须先给出它</translation>
    </message>
    <message>
        <source>%1 where a number belongs</source>
        <translation>应为数字处出现 %1</translation>
    </message>
    <message>
        <source>%1 numbers on a line, where a frequency&apos;s row has %2 (the frequency and the real and imaginary parts, or magnitudes and angles, of the 2-port&apos;s parameters)</source>
        <translation>一行有 %1 个数字，而一个频率的数据行应有 %2 个（频率，以及二端口参数的实部和虚部或幅度和角度）</translation>
    </message>
    <message>
        <source>a short row: %1 numbers where %2 belong (the frequency and the pairs of the 2-port&apos;s parameters); line %3 begins the next</source>
        <translation>数据行不完整：应有 %2 个数字，只有 %1 个（频率以及二端口参数的数对）；第 %3 行开始了下一行</translation>
    </message>
    <message>
        <source>three numbers a line, as a one-port file has them; padcalc reads two-ports (9 numbers a frequency)</source>
        <translation>每行三个数字，如同一端口文件；padcalc 只读取二端口（每个频率 9 个数字）</translation>
    </message>
    <message>
        <source>a frequency of %1 Hz: padcalc reads 0 Hz to %2</source>
        <translation>频率为 %1 Hz：padcalc 读取 0 Hz 至 %2</translation>
    </message>
    <message>
        <source>the frequency %1 is not above the one before it, %2</source>
        <translation>频率 %1 不高于前一个频率 %2</translation>
    </message>
    <message>
        <source>a value too large to compute with (%1 %2)</source>
        <translation>数值太大，无法计算（%1 %2）</translation>
    </message>
    <message>
        <source>these %1-parameters have no S-parameters on the references</source>
        <translation>这些 %1 参数在该参考阻抗上没有对应的 S 参数</translation>
    </message>
    <message>
        <source>a short row: %1 numbers where %2 belong (the frequency and the pairs of the 2-port&apos;s parameters)</source>
        <translation>数据行不完整：应有 %2 个数字，只有 %1 个（频率以及二端口参数的数对）</translation>
    </message>
    <message>
        <source>[Number of Frequencies] says %1, the file holds %2</source>
        <translation>[Number of Frequencies] 为 %1，文件中有 %2 个</translation>
    </message>
    <message>
        <source>[Begin Information] without its [End Information]</source>
        <translation>[Begin Information] 缺少对应的 [End Information]</translation>
    </message>
    <message>
        <source>no [Network Data] in the file</source>
        <translation>文件中没有 [Network Data]</translation>
    </message>
    <message>
        <source>no option line (such as # GHz S MA R 50) and no data</source>
        <translation>没有选项行（如 # GHz S MA R 50），也没有数据</translation>
    </message>
    <message>
        <source>no frequencies in the file</source>
        <translation>文件中没有频率</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 和 %2</translation>
    </message>
    <message>
        <source>Touchstone %1, %2-parameters in %3</source>
        <translation>Touchstone %1，%2 参数，%3 格式</translation>
    </message>
    <message>
        <source>1 frequency, %1, on %2 (%3)</source>
        <translation>1 个频率，%1，参考阻抗 %2（%3）</translation>
    </message>
    <message>
        <source>%1 frequencies from %2 to %3 on %4 (%5)</source>
        <translation>%1 个频率，从 %2 到 %3，参考阻抗 %4（%5）</translation>
    </message>
    <message>
        <source>the file is larger than %1 MB, too large for a Touchstone file padcalc reads</source>
        <translation>文件大于 %1 MB，超出 padcalc 可读取的 Touchstone 文件大小</translation>
    </message>
    <message>
        <source>the file could not be read</source>
        <translation>无法读取文件</translation>
    </message>
    <message>
        <source>%1 is %2 MB, larger than the %3 MB padcalc reads as a Touchstone file</source>
        <translation>%1 为 %2 MB，大于 padcalc 可读取的 %3 MB Touchstone 文件</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>a case file is a few lines; this one is over %1 kB</source>
        <translation>封装参数文件只有几行；此文件超过 %1 kB</translation>
    </message>
    <message>
        <source>binary data: this is not a case file</source>
        <translation>二进制数据：这不是封装参数文件</translation>
    </message>
    <message>
        <source>not a &quot;key = value&quot; line: %1</source>
        <translation>不是“键 = 值”格式的行：%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a key of a case file: name, ls_nh, cp_pf, cg_pf</source>
        <translation>“%1”不是封装参数文件的键：name、ls_nh、cp_pf、cg_pf</translation>
    </message>
    <message>
        <source>%1 a second time (first on line %2)</source>
        <translation>%1 再次出现（首次在第 %2 行）</translation>
    </message>
    <message>
        <source>%1 must be a number, not &quot;%2&quot;</source>
        <translation>%1 必须是数字，而不是“%2”</translation>
    </message>
    <message>
        <source>%1 = %2: it must lie within 0 to %3 %4</source>
        <translation>%1 = %2：它必须在 0 至 %3 %4 之间</translation>
    </message>
    <message>
        <source>the case file gives no %1 (%2)</source>
        <translation>封装参数文件未给出 %1（%2）</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>无法读取 %1</translation>
    </message>
    <message>
        <source>ngspice writes %1 beside the netlist, not in the folder of %2</source>
        <translation>ngspice 将 %1 写在网表旁边，而不是 %2 所在的文件夹</translation>
    </message>
    <message>
        <source>%1 cannot stand in a file name in the netlist&apos;s commands: %2 is written as %3</source>
        <translation>网表命令中的文件名不能含有 %1：%2 写为 %3</translation>
    </message>
    <message>
        <source>ngspice writes file names in lower case: %1 is written as %2</source>
        <translation>ngspice 以小写写出文件名：%1 写为 %2</translation>
    </message>
    <message>
        <source>no file name is left of &quot;%1&quot;: the netlist writes %2</source>
        <translation>“%1”中没有可用的文件名：网表写出 %2</translation>
    </message>
    <message>
        <source>%1 would overwrite the netlist itself: the netlist writes %2</source>
        <translation>%1 会覆盖网表本身：网表写出 %2</translation>
    </message>
    <message>
        <source>%1 is longer than a file name may be: the netlist writes %2</source>
        <translation>%1 超过文件名允许的长度：网表写出 %2</translation>
    </message>
    <message>
        <source>, %1 = %2 %3</source>
        <translation>，%1 = %2 %3</translation>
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

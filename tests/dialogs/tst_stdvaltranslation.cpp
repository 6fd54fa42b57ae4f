// The standard values window's language: Chinese under zh_CN, English (with its plural forms)
// under C and any other locale; every text of the window, each Alt key once, and every sentence
// the engine writes for it translated.
#include "calc/casefile.h"
#include "calc/padtext.h"
#include "calc/rfcompare.h"
#include "calc/rfexport.h"
#include "calc/rffit.h"
#include "calc/touchstone.h"
#include "dialogs/stdvaldlg.h"
#include "dialogs/translation.h"
#include "platform/application.h"
#include "tests/dialogs/stdvaldriver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <map>
#include <set>

namespace {

bool HasChinese(const QString &text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) ||
               (c.unicode() >= 0xff00 && c.unicode() <= 0xffef);
    });
}

// Every pattern the engine's wording asks for, over every kind of problem and the ways each is
// worded (a mirrored pair or a position, above or below, with or without a value, equal or
// different impedances, a loss set by the impedances or not).
std::set<std::string> EnginePatterns() {
    std::set<std::string> asked;
    const Translate record = [&asked](const char *pattern) {
        asked.insert(pattern);
        return std::string(pattern);
    };
    for (int error = int(PadError::None); error <= int(PadError::ImpedancesMustDiffer); ++error) {
        for (Topology topology : {Topology::Pi, Topology::MinLoss}) {
            for (bool symmetric : {false, true}) {
                for (bool above : {false, true}) {
                    for (bool value : {false, true}) {
                        for (double z2 : {50.0, 75.0}) {
                            PadRequest q;
                            q.topology = topology;
                            q.symmetric = symmetric;
                            q.z2 = z2;
                            PadProblem p;
                            p.error = PadError(error);
                            p.above = above;
                            p.position = symmetric ? 0 : 1;
                            if (value)
                                p.ohms = 12.0;
                            DescribeProblem(q, p, record);
                            DescribeAnalysisProblem(p, record);
                        }
                    }
                }
            }
        }
    }
    for (Role role : {Role::Series, Role::Shunt, Role::Bridge})
        asked.insert(RoleName(role));
    for (Match match : {Match::Worse, Match::EachPort}) {
        for (const FigureColumn &column : ChoiceFigures(match))
            asked.insert(column.name);
    }
    return asked;
}

// Every pattern the window's measurement asks the engine for: a measurement beside the model
// (more, less, the same), the fit (values fixed or not, the verdict either way, a fit that did
// not settle, one that could not start), what the Touchstone and case file readers say of a
// file and of bad ones, and the netlist's every change of a name.
std::set<std::string> MeasurementPatterns() {
    std::set<std::string> asked;
    const Translate record = [&asked](const char *pattern) {
        asked.insert(pattern);
        return std::string(pattern);
    };
    Comparison c;
    c.points.resize(1);
    c.loss = {0.3, 1e9};
    c.return_loss_in = {-2.0, 2e9};
    DescribeComparison(c, record);

    ParasiticFit fit;
    fit.explained = true;
    fit.worst_delta_s = 1e-3;
    fit.ls.uncertainty = 1e-12;
    fit.ls.at_limit = true;
    fit.cp.alike = 0;
    DescribeFit(fit, record);
    fit.worst_delta_s = 0.0;
    fit.converged = true;
    DescribeFit(fit, record);
    fit.explained = false;
    fit.unexplained_share = 0.5;
    DescribeFit(fit, record);
    fit.explained_up_to_hz = 2e9;
    DescribeFit(fit, record);
    for (FitProblem problem : {FitProblem::NoData, FitProblem::BadStart})
        DescribeFitProblem(problem, record);

    const char *const touchstone[] = {
        "# Hz S RI R 50\n1e6 0 0 1 0 1 0 0 0\n",
        "# Hz S RI R 50\n1e6 0 0 1 0 1 0 0 0\n2e6 0 0 1 0 1 0 0 0\n",
        "# Hz S RI R 50\n1e6 0 0 1 0\n",
        "# Hz S RI R 50\n1e6 0 0 x 0 1 0 0 0\n",
        "# Hz S RI R 50\n2e6 0 0 1 0 1 0 0 0\n1e6 0 0 1 0 1 0 0 0\n",
        "1e6 0 0 1 0 1 0 0 0\n",
        "# Hz S RI R 50\n1e6 0 0\n",
        "# Hz Q RI R 50\n",
        "# Hz S RI R -5\n",
        "# Hz S RI R 50\n# Hz S RI R 50\n",
        "# Hz S RI R 50\n[Number of Ports] 2\n",
        "[Version] 3.0\n",
        "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 4\n",
        "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 11_22\n",
        "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Network Data]\n",
        "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
        "[Number of Frequencies] 2\n[Network Data]\n1e6 0 0 1 0 1 0 0 0\n[End]\n",
        "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
        "[Reference] 50 75 100\n",
        "[Version] 2.0\n# Hz S RI R 50\n[Nonsense]\n",
        "\x01\x02binary",
        "",
    };
    for (const char *text : touchstone) {
        const TouchstoneRead read = ReadTouchstone(text, record, "pad.s2p");
        if (read.ok())
            DescribeNetwork(*read.network, record);
    }
    ReadTouchstone("# Hz S RI R 50\n1e6 0 0\n", record, "pad.s1p");
    ReadTouchstoneFile("/nonexistent/pad.s2p", record);

    const char *const cases[] = {
        "name = a\nls_nh = 0.5\ncp_pf = 0.03\ncg_pf = 0.07\n",
        "ls_nh = 0.5\n",
        "just words\n",
        "colour = red\n",
        "ls_nh = 0.5\nls_nh = 0.6\n",
        "ls_nh = lots\n",
        "ls_nh = 1e9\n",
        "\x01\x02",
    };
    for (const char *text : cases)
        ReadCaseFile(text, record);
    ReadCaseFileFrom("/nonexistent/case.txt", record);

    for (NameChange change :
         {NameChange::FolderLeftOut, NameChange::UnsafeCharacters, NameChange::LowerCase,
          NameChange::NothingLeft, NameChange::NetlistsOwnName, NameChange::Shortened})
        DescribeNameChange({change, "My Pad+.s2p", "my_pad_.s2p", "+"}, record);
    return asked;
}

} // namespace

class TestStdValuesTranslation : public QObject, TStdValuesDriver {
    Q_OBJECT

    // The window in a language, as the program opens it.
    void OpenIn(const QLocale &locale, const QString &language) {
        QCOMPARE(InstallWindowTranslation(locale), language);
        SetDecimalSeparator(".");
        dialog = std::make_unique<TFormStd>(nullptr);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(Settled());
    }

    // What the window says: its title, labels, buttons, tabs, headings and fields' names.
    QStringList Texts() const {
        QStringList texts{dialog->windowTitle()};
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->buddy() || label->objectName() == QLatin1String("LabelKind"))
                texts << label->text();
        }
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (!button->text().isEmpty()) // not the tab bar's arrows
                texts << button->text();
        }
        auto *tabs = Child<QTabBar>("TabResults");
        for (int tab = 0; tab < tabs->count(); ++tab)
            texts << tabs->tabText(tab);
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            texts << edit->accessibleName();
        for (int column = 1; column < Columns(); ++column) {
            const QString heading = Heading(column);
            // The power is written P in either language.
            if (!heading.startsWith(QLatin1String("P ")))
                texts << heading;
        }
        return texts;
    }

private slots:
    void cleanup() {
        dialog.reset();
        InstallWindowTranslation(QLocale::c());
    }

    void chineseUnderZhCn() {
        OpenIn(QLocale(QStringLiteral("zh_CN")), QStringLiteral("zh_CN"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("标准阻值"));
        QCOMPARE(TFormStd::MenuText(), QStringLiteral("标准阻值(&S)…"));
        for (const QString &text : Texts())
            QVERIFY2(HasChinese(text), qPrintable(text));
        QCOMPARE(Status(), QStringLiteral("最佳 10 个组合"));
        QCOMPARE(Child<QLineEdit>("EditZ")->accessibleName(), QStringLiteral("输入阻抗(Ω)"));
        QCOMPARE(dialog->TopologyButton(Topology::Pi)->text(), QStringLiteral("&1 π 型"));
        // The engine's sentence in Chinese, on its field.
        Retype("EditLoss", QStringLiteral("0"));
        QCOMPARE(Status(), QStringLiteral("衰减必须是大于 0 的有限 dB 数。"));
        QCOMPARE(Child<QLineEdit>("EditLoss")->accessibleDescription(), Status());
        Retype("EditLoss", QStringLiteral("x"));
        QVERIFY2(Status().startsWith(QStringLiteral("衰减(dB)：")) ||
                     Status().startsWith(QStringLiteral("衰减(dB): ")),
                 qPrintable(Status()));
    }

    // The Alt keys stay one a widget in Chinese.
    void chineseAltKeysAreUnique() {
        OpenIn(QLocale(QStringLiteral("zh_CN")), QStringLiteral("zh_CN"));
        std::map<QKeySequence, QString> seen;
        QStringList captions;
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->buddy())
                captions << label->text();
        }
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (!button->text().isEmpty())
                captions << button->text();
        }
        auto *tabs = Child<QTabBar>("TabResults");
        for (int tab = 0; tab < tabs->count(); ++tab)
            captions << tabs->tabText(tab);
        QCOMPARE(captions.size(), 34);
        for (const QString &caption : captions) {
            const QKeySequence key = QKeySequence::mnemonic(caption);
            QVERIFY2(!key.isEmpty(), qPrintable(caption));
            const auto [at, added] = seen.emplace(key, caption);
            QVERIFY2(added, qPrintable(at->second + QStringLiteral(" and ") + caption));
        }
    }

    // Every sentence and word the engine writes for the window has a translation, and each
    // translation keeps the pattern's places for its values.
    void everyEngineSentenceIsTranslated() {
        QCOMPARE(InstallWindowTranslation(QLocale(QStringLiteral("zh_CN"))),
                 QStringLiteral("zh_CN"));
        std::set<std::string> patterns = EnginePatterns();
        QVERIFY(patterns.size() > 30);
        const std::set<std::string> measurement = MeasurementPatterns();
        QVERIFY(measurement.size() > 40);
        patterns.insert(measurement.begin(), measurement.end());
        for (const std::string &pattern : patterns) {
            const QString source = QString::fromStdString(pattern);
            const QString translated = QString::fromStdString(TranslatePattern(pattern.c_str()));
            QVERIFY2(translated != source || source.startsWith(QLatin1Char('%')),
                     qPrintable(source));
            for (int n = 1; n <= 9; ++n) {
                const QString place = QStringLiteral("%%1").arg(n);
                QVERIFY2(source.contains(place) == translated.contains(place),
                         qPrintable(source + QStringLiteral(" / ") + translated));
            }
        }
        for (Topology t : kAllTopologies) {
            for (const char *name : {Describe(t).title, Describe(t).button})
                QVERIFY2(HasChinese(QCoreApplication::translate("topology", name)), name);
        }
    }

    // English under C and under any language without a translation of its own, with the
    // plural forms English needs.
    void englishOtherwise_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("German") << "de_DE";
        QTest::newRow("Traditional Chinese") << "zh_TW";
        QTest::newRow("English") << "en_GB";
    }
    void englishOtherwise() {
        QFETCH(QString, locale);
        OpenIn(locale == QLatin1String("C") ? QLocale::c() : QLocale(locale), QStringLiteral("en"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Standard values"));
        QCOMPARE(TFormStd::MenuText(), QStringLiteral("&Standard values…"));
        for (const QString &text : Texts())
            QVERIFY2(!HasChinese(text), qPrintable(text));
        QCOMPARE(Status(), QStringLiteral("Best 10 choices"));
        QCOMPARE(StandardValuesDesign::tr("Best %n choice(s)", nullptr, 1),
                 QStringLiteral("Best 1 choice"));
        QCOMPARE(StandardValuesDesign::tr("%n choice(s) overload a %1 part", nullptr, 1)
                     .arg(QStringLiteral("0402")),
                 QStringLiteral("1 choice overloads a 0402 part"));
        QCOMPARE(StandardValuesDesign::tr("%n choice(s) overload a %1 part", nullptr, 3)
                     .arg(QStringLiteral("0402")),
                 QStringLiteral("3 choices overload a 0402 part"));
    }
};

int main(int argc, char **argv) {
    TApplication app(argc, argv);
    TestStdValuesTranslation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stdvaltranslation.moc"

#include "app/Main.h"

#include "dialogs/pimpedec.h"
#include "dialogs/stdvaldlg.h"
#include "dialogs/timpdec.h"
#include "platform/application.h"
#include "ui_Main.h"

#include <QAction>
#include <QFile>
#include <QIcon>

TFormMain *FormMain = nullptr;
TFormPI *FormPI = nullptr;
TFormT *FormT = nullptr;
TFormStd *FormStd = nullptr;

const char *const RightsNotice = "Copyright © PadWorks, December 2026";

namespace {

constexpr int ClientWidth = 331;
constexpr int ClientHeight = 214;

// Creates a dialog owned by the main window, keeps it in its global while it runs modally and
// frees it afterwards, however the run ends.
template <class Dialog, class... Args>
void RunDialog(QWidget *owner, Dialog *&global, Args... args) {
    struct Release {
        Dialog *&global;
        ~Release() {
            delete global;
            global = nullptr;
        }
    } release{global};
    global = new Dialog(owner, args...);
    global->exec();
}

} // namespace

TTETransition NextTransitionAfter(TTETransition current) {
    // The cycle follows the ordinals but leaves PushFromTop out; a control set to it joins the
    // cycle at PushFromRight.
    if (current == PushFromTop)
        return PushFromRight;
    const auto after = [](int kind) {
        return static_cast<TTETransition>((kind + 1) % TransitionCount);
    };
    const TTETransition next = after(current);
    return next == PushFromTop ? after(next) : next;
}

TFormMain::TFormMain(QWidget *parent)
    : QMainWindow(parent), FUi(new Ui::TFormMain),
      FStdMemory(std::make_unique<StandardValuesMemory>()) {
    FUi->setupUi(this);
    MainMenu1 = FUi->MainMenu1;
    Select1 = FUi->Select1;
    PI1 = FUi->PI1;
    T1 = FUi->T1;
    // An addition to the layout's menu, after its two pads, in the window's language.
    Std1 = new QAction(TFormStd::MenuText(), this);
    Std1->setObjectName(QStringLiteral("Std1"));
    Select1->addAction(Std1);
    Bevel1 = FUi->Bevel1;
    About1 = FUi->About1;
    TransitionEffect1 = FUi->TransitionEffect1;

    // Designer fonts carry point sizes only; the layout's font is 11 pixels high.
    SetLayoutFont(this, 11);

    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    setWindowIcon(QIcon(QStringLiteral(":/mainicon.png")));

    // A single border: the size is fixed, there is no maximise box, minimising works.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    const int menuHeight = MainMenu1->sizeHint().height();
    setFixedSize(ClientWidth, ClientHeight + menuHeight);
    move(251, 195);

    TTransitionEffect *picture = TransitionEffect1;
    picture->setAccessibleName(QStringLiteral("PadWorks logo"));
    picture->setAccessibleDescription(
        QStringLiteral("Animated logo; click it to replay the animation with the next transition"));
    picture->SetBGColor(QColor(0, 128, 0));
    picture->SetBGType(btColor);
    picture->SetAutosize(asFitWidth);
    picture->SetAutoSwap(false);
    QFile logo(QStringLiteral(":/logo.bmp"));
    // A resource that cannot be read gives empty data, which the control records as invalid.
    QByteArray logoData;
    if (logo.open(QIODevice::ReadOnly))
        logoData = logo.readAll();
    picture->SetBitmapData(logoData);
    picture->SetInterval(100);
    picture->SetLoop(false);
    picture->SetPlaySound(false);
    picture->SetSteps(10);
    picture->SetSwap(false);
    picture->SetTransition(StretchFromLeft);
    picture->OnClick = [this](TTransitionEffect *sender) { TransitionEffect1Click(sender); };

    connect(PI1, &QAction::triggered, this, [this] { RunGuarded([this] { PI1Click(); }); });
    connect(T1, &QAction::triggered, this, [this] { RunGuarded([this] { T1Click(); }); });
    connect(Std1, &QAction::triggered, this, [this] { RunGuarded([this] { Std1Click(); }); });
    connect(About1, &QAction::triggered, this, [this] { RunGuarded([this] { About1Click(); }); });

    FormCreate();
}

TFormMain::~TFormMain() = default;

void TFormMain::PI1Click() {
    RunDialog(this, FormPI);
}

void TFormMain::T1Click() {
    RunDialog(this, FormT);
}

void TFormMain::Std1Click() {
    RunDialog(this, FormStd, FStdMemory.get());
}

void TFormMain::About1Click() {
    ShowMessageBox(
        {QStringLiteral("Warning"), QString::fromUtf8(RightsNotice), QMessageBox::Warning});
}

void TFormMain::FormCreate() {
    TransitionEffect1->Start();
}

void TFormMain::TransitionEffect1Click(TTransitionEffect *) {
    NextTransition();
    TransitionEffect1->Start();
}

void TFormMain::NextTransition() {
    TransitionEffect1->SetTransition(NextTransitionAfter(TransitionEffect1->Transition()));
}

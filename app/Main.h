#pragma once

#include "controls/Transit.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class TFormPI;
class TFormT;
class TFormStd;
struct StandardValuesMemory;

namespace Ui {
class TFormMain;
}

// The main window: a fixed frame with the menu and the animated logo.
class TFormMain : public QMainWindow {
public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // Components, owned by the window, in layout order.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *Select1 = nullptr;
    QAction *PI1 = nullptr;
    QAction *T1 = nullptr;
    QAction *Std1 = nullptr;
    QFrame *Bevel1 = nullptr;
    QAction *About1 = nullptr;
    TTransitionEffect *TransitionEffect1 = nullptr;

    void PI1Click();
    void T1Click();
    void Std1Click();
    void About1Click();
    void FormCreate();
    void TransitionEffect1Click(TTransitionEffect *sender);
    // Moves the picture on to the next transition kind of the click cycle.
    void NextTransition();

private:
    std::unique_ptr<Ui::TFormMain> FUi;
    // What the standard values window keeps between its openings, for the rest of the run.
    std::unique_ptr<StandardValuesMemory> FStdMemory;
};

// The successor of a transition kind in the click cycle.
TTETransition NextTransitionAfter(TTETransition current);

// The rights notice that About shows.
extern const char *const RightsNotice;

extern TFormMain *FormMain;
extern TFormPI *FormPI;
extern TFormT *FormT;
extern TFormStd *FormStd;

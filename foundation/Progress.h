#pragma once
// The program-wide busy window: a picture and a bar, shown while a long operation runs on the main
// thread. Every other window of the program is disabled while it is shown.
#include <QElapsedTimer>
#include <QFrame>
#include <QList>
#include <QPointer>

class QLabel;
class TProgressBar;

class TfrmProgress : public QFrame {
    Q_OBJECT
  public:
    explicit TfrmProgress(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* Image1;
    TProgressBar* ProgressBar;
    // The windows disabled while this one is shown.
    QList<QPointer<QWidget>> WindowList;

    // Loads the picture from the system data archive.
    void FormCreate();
    // Handles pending events so that the window paints at once.
    void FormActivate();
    // Brings the screen up to date (this window, and the disabled windows behind it) when it was last
    // brought up to date longer than a moment ago; user input stays queued.
    void KeepPainted();

  private:
    QElapsedTimer FPainted;
};

// The shown busy window; none when no busy window is shown.
TfrmProgress* ProgressWindow();

// Shows the busy window with the caption, unless one is shown already (which keeps its caption).
void ShowProgressWindow(const QString& ACaption);
// Sets the bar (0..100); nothing without a busy window.
void SetProgressPosition(int Value);
// Closes the busy window and enables the other windows again; always sets the default cursor.
void CloseProgressWindow();

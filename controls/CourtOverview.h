#pragma once
// The strip of court icons above the match lists: one icon per court of the tournament, in the order of
// its courts, a busy icon over it while a match is on the court, and the court's name written over it
// in black with a white outline. Courts of other locations than the filter's are drawn darker. The host
// handles clicks, double clicks and drops and finds the court under the mouse with ItemAt; resting on a
// court whose hint text the host fills shows the court's balloon.
//
// The strip is as high as all its rows of icons, so that every court can be seen, clicked and dropped
// on; a host with little room puts it in a scroll area.
#include "controls/CourtHintWindow.h"
#include "controls/OrvaneTable.h"
#include "platform/ui/Graphics.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

class TCourt;
class TLocation;

// Asks the host for the hint of a court; the balloon shows when the text is more than blanks.
using THintTextEvent = std::function<void(QWidget* Sender, TCourt* Court, QString& HintText)>;
// A drag over the strip: Source is the widget the drag started from; Accept starts true. Only a drop
// where the host last accepted reaches OnDragDrop.
using TCourtDragOverEvent = std::function<void(QWidget* Sender, QObject* Source, int X, int Y, bool& Accept)>;
using TCourtDragDropEvent = std::function<void(QWidget* Sender, QObject* Source, int X, int Y)>;

class TCourtOverview : public QWidget {
    Q_OBJECT
  public:
    explicit TCourtOverview(QWidget* AOwner = nullptr);
    ~TCourtOverview() override;

    TCourt* MouseCourt() const { return FMouseCourt; }
    // Courts of other locations are dimmed from the next paint on; none dims nothing.
    TLocation* Location() const { return FLocation; }
    void SetLocation(TLocation* Value) { FLocation = Value; }
    TImageList* ImageList() const { return FImageList; }
    void SetImageList(TImageList* Value);
    int CourtImageIndex() const { return FCourtImageIndex; }
    void SetCourtImageIndex(int Value);
    // The first busy icon; the match type of the event on the court picks the one shown.
    int CourtBusyImageIndex() const { return FCourtBusyImageIndex; }
    void SetCourtBusyImageIndex(int Value);
    int Border() const { return FBorder; }
    void SetBorder(int Value);

    // The court whose icon rectangle (as last painted) holds the client point; none without a tournament.
    TCourt* ItemAt(int X, int Y) const;
    // Makes the strip as high as its rows of icons need at its width.
    void CalcSize();
    // The height CalcSize gives: every row of icons, or twice the border without courts.
    int CalcHeight() const;
    // Icons per row at the current width, at least one.
    int IconsPerRow() const;
    // Paints the strip into BmpOffScreen and writes every court's icon rectangle, as a paint does
    // before copying the picture to the screen.
    const QImage& PaintOffScreen();

    QString HintText; // what the host gave for the court under the mouse
    QImage BmpOffScreen;
    TCourtHintWindow* HintWindow; // owned (a child window)

    THintTextEvent OnGetHintText;
    TTableNotifyEvent OnClick;
    TTableNotifyEvent OnDblClick;
    TTableMouseEvent OnMouseDown;
    TCourtDragOverEvent OnDragOver;
    TCourtDragDropEvent OnDragDrop;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    int IconWidth() const;
    int IconHeight() const;
    int CourtCount() const;
    // Shows the balloon for the court under the mouse, its tail at the icon's client point (X, Y).
    void ShowCourtHint(int X, int Y);
    void HideCourtHint();
    // Asks the host whether the drag may end here, and keeps the answer for the drop.
    bool AskDragOver(QDropEvent* event);

    TCourt* FMouseCourt = nullptr;    // not owned
    TImageList* FImageList = nullptr; // not owned
    int FCourtBusyImageIndex = 0;
    int FCourtImageIndex = 0;
    int FBorder = 4;
    TLocation* FLocation = nullptr; // not owned
    bool FClicked = false;          // a left press that its release makes a click
    bool FDragAccepted = false;     // the host's last answer to a drag over the strip
};

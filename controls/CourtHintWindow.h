#pragma once
// The balloon that the court overview shows above a court: the event (or the team match's draw and
// round), the two sides, and when play started with the minutes since. It is a frameless tool tip
// window with a translucent background, cut to the balloon's outline with its tail pointing down at the
// court, and painted from a picture of its own whose alpha the window keeps.
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QWidget>

class TModelItem;

// The balloon's outline, corner by corner.
using TPoints = QPolygon;

class TCourtHintWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TCourtHintWindow(QWidget* AOwner = nullptr);
    ~TCourtHintWindow() override;

    // The rectangle the text needs within MaxWidth. Builds the three lines from the data when it is a
    // court (its current rubber before its current match), empties them otherwise, and sizes the
    // balloon: at least 200 x 84, wider when a line needs it.
    QRect CalcHintRect(int MaxWidth, const QString& AHint, TModelItem* AData);
    // Shows the balloon at the rectangle's top-left corner without taking the focus.
    void ActivateHint(const QRect& Rect, const QString& AHint);
    void ActivateHintData(const QRect& Rect, const QString& AHint, TModelItem* AData);
    // Hides the balloon; the next activation shows it again.
    void ReleaseHandle();

    // The outline for HintWidth, HintHeight and XOffset: a body HintHeight - 10 high and a tail 20 wide
    // at its base whose tip lies at the bottom, HintWidth div 2 + XOffset from the left.
    TPoints BalloonPoints() const;
    // The picture the window shows: the balloon on transparent pixels, its shadow beside it.
    const QImage& Bitmap() const { return FBitmap; }
    // The window's constant alpha: 1 until shown, then 254.
    int CurrAlpha() const { return FCurrAlpha; }
    TModelItem* Data() const { return FData; }
    // Minutes between the start and now, never negative, a half rounded to the even neighbour; 0 without a
    // start time.
    static int ElapsedMinutes(double StartTime);

    QString S1;         // event, or the team match's draw and round
    QString S2;         // the two sides
    QString S3;         // start and minutes (for a rubber: its type and players first)
    int XOffset = 0;    // how far the tail moves from the middle, negative to the left
    int HintWidth = 0;  // balloon width
    int HintHeight = 0; // balloon height, tail included
    // The shadow falls this far right of and below the balloon, so the window is that much larger.
    static constexpr int ShadowOffset = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void DrawContent();

    QImage FBitmap;
    int FCurrAlpha = 1;
    TModelItem* FData = nullptr; // not owned
};

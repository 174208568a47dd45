#include "MatchHighlightColor.h"

#include "platform/rtl/SysUtils.h"

namespace {

// Selected rows are drawn with the darkened colour: 65 %, halves to even so the swatch matches the
// row exactly (the division by 100 of a whole number is exact in a double).
int DarkenHighlightComponent(int Component)
{
    return static_cast<int>(Round(Component * 65 / 100.0));
}

} // namespace

QColor MatchHighlightColor(int Highlight, bool Darken)
{
    QColor Color(0, 0, 0);
    switch (Highlight) {
    case 1: Color = QColor(255, 216, 56); break;
    case 2: Color = QColor(255, 121, 171); break;
    case 3: Color = QColor(251, 173, 75); break;
    case 4: Color = QColor(29, 172, 230); break;
    case 5: Color = QColor(92, 225, 184); break;
    case 6: Color = QColor(197, 107, 255); break;
    default: break;
    }
    if (Darken)
        Color = QColor(DarkenHighlightComponent(Color.red()), DarkenHighlightComponent(Color.green()),
                       DarkenHighlightComponent(Color.blue()));
    return Color;
}

#pragma once
// The colours a referee gives to matches to pick them out; the draw view, the match list and the
// highlight menu all show the same six.

#include <QColor>

QColor MatchHighlightColor(int Highlight, bool Darken);

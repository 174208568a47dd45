#pragma once
// The preparations the organiser confirms before a roster is numbered for the chips: one question per
// preparation, chosen by the event's match type and whether the roster is the qualifying list.
#include <QStringList>

// The kinds of the check: the chip list itself, or the automatic draw, which has no seed questions.
enum TChipListKind { ckChipList = 0, ckAutomaticDraw = 1 };

// The questions in the order they are asked; none for a match type that has no check list.
QStringList ChipListQuestions(int matchType, bool qualifying, int kind);
// The check is passed when every question is ticked; with no question there is nothing to confirm.
bool ChipListConfirmed(const QList<bool>& ticked);

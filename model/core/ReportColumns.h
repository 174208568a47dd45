#pragma once
// The report column catalogues: the columns that entry, match, withdrawal and player lists can show, by list
// kind. Each kind has its own ID space; an ID keeps its meaning in its kind whatever the column's place or
// caption. Captions may hold carriage returns, which headers show as line breaks.
#include "model/core/ModelTypes.h"

#include <QList>
#include <QString>

struct TReportColumnDefinition {
    int ColumnID = 0;
    QString Caption;
    QString PrintCaption; // empty: the caption is printed
    char Alignment = 'L'; // 'L' left, 'R' right, 'C' centred
    int Width = 0;        // in a list view
    int PrintWidth = 0;   // in a printed list
};

// The columns of each list kind in catalogue order. Entry and withdrawal captions follow the edition; the
// match columns follow the sport, and their court column is headed by the sport's court word.
QList<TReportColumnDefinition> EntryColumnDefinitions(int edition);
QList<TReportColumnDefinition> MatchColumnDefinitions(TSport sport, const QString& courtTerm);
QList<TReportColumnDefinition> WithdrawalColumnDefinitions(int edition);
QList<TReportColumnDefinition> PlayerColumnDefinitions();

#pragma once
// The fixed country and county tables. A tournament's country and county lists are not stored in its file:
// they are rebuilt from these tables every time a file is read, before any player or club refers to them.
#include "model/core/ModelTypes.h"

#include <QList>
#include <QString>

struct TCountryRow {
    int No = 0; // also the index of the country's flag picture
    QString Name;
    QString Code;       // shown in entries and lists
    QString ISOCode;    // ISO 3166-1 alpha-3, empty where the row has none
    QString OrvaneCode; // the program's own code
};

struct TCountyRow {
    int No = 0;
    QString Name;
    QString Code;
};

// The country rows of a tournament in a sport, in number order. A few codes and names differ by sport, and
// some rows exist only in one sport, in the federation editions or for a few organisations.
QList<TCountryRow> CountryRows(TSport sport, int edition, int organization);
// The county rows, the same in every tournament.
QList<TCountyRow> CountyRows();

// Rebuild the open tournament's country list for its sport, the edition and its organisation, and its county
// list. The rows are not stored: their ID is the row number.
void FillCountries();
void FillCounties();

#include "exchange/ui/entries/ImportEntries.h"

#include <QPushButton>

void TfrmImportEntries::DoImportEntries()
{
    // The rows are written by the next step of this wizard; until then page 5 only lets the user close.
    FImportDone = true;
    UpdateButtons();
}

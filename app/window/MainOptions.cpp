// The main window's options and About commands.
#include "app/window/Main.h"

#include "app/extras/About.h"
#include "app/extras/Options.h"

#include <QAbstractItemView>
#include <QTabWidget>

void TfrmMain::ShowOptions(int page)
{
    {
        TfrmOptions options(this);
        options.PageControl1->setCurrentIndex(page);
        if (page > 0)
            options.SetStartPage(page);
        options.exec();
    }
    // Cancel applies the options too: the dialog may have been opened on options changed elsewhere.
    ApplyProgramOptions();
    switch (FActivePage) {
    case viOverview:
        ShowOverviewHTML();
        break;
    case viDraws:
        if (FDrawSheets)
            for (int i = 0; i < FDrawSheets->count(); ++i)
                FDrawSheets->widget(i)->update();
        break;
    case viMatches:
        for (QAbstractItemView* list : Page(piMatches)->findChildren<QAbstractItemView*>())
            list->viewport()->update();
        break;
    default:
        break;
    }
}

void TfrmMain::DoAbout()
{
    TfrmAbout about(this);
    about.exec();
}

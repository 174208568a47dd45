#pragma once
// The questions the lottery wizards ask before a made draw is thrown away.
#include "platform/system/Services.h"

#include <QTreeWidget>

namespace lottery_wizard {

// Going back from the lottery clears the draw made there, once the user agrees; false keeps the page.
inline bool ClearLotteryToGoBack(QTreeWidget* lottery)
{
    if (lottery->topLevelItemCount() == 0)
        return true;
    if (MessageDlg(QStringLiteral("If you go back your draw will be cleared. Are you sure you want to go back?"),
                   TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
        return false;
    lottery->clear();
    return true;
}

// Whether the user wants the draw made again.
inline bool ConfirmRemakeDraw()
{
    return MessageDlg(QStringLiteral("Are you sure you want to re-make this draw?"), TMsgDlgType::mtConfirmation,
                      mbYes | mbNo) == mrYes;
}

} // namespace lottery_wizard

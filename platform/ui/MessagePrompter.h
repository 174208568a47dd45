#pragma once
// The program's prompter: a message box over the main window. Without a screen (the offscreen platform of
// scripts and tests) nobody could answer, so the text goes to standard error and the default answer is taken.
#include "platform/system/Services.h"

class TMessageBoxPrompter : public IPrompter {
  public:
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
};

// True on a platform without a screen to show a window on.
bool IsHeadlessPlatform();

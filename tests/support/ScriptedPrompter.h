#pragma once
// A prompter for tests: records every message and answers from a queue (default: the first of Yes/OK).
#include "platform/system/Services.h"

#include <QStringList>
#include <deque>
#include <functional>

class ScriptedPrompter : public IPrompter {
public:
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override
    {
        Messages << text;
        Types.push_back(type);
        if (OnMessage)
            OnMessage(text);
        if (!Answers.empty()) {
            const int a = Answers.front();
            Answers.pop_front();
            return a;
        }
        if (buttons & mbYes) return mrYes;
        if (buttons & mbOK) return mrOk;
        return mrCancel;
    }
    QStringList Messages;
    std::vector<TMsgDlgType> Types;
    std::deque<int> Answers;
    // Called with each message before it is answered: what a test checks at the moment the user is asked.
    std::function<void(const QString&)> OnMessage;
};

// Installs a ScriptedPrompter for the lifetime of the object.
class ScopedPrompter {
public:
    ScopedPrompter() : P(std::make_shared<ScriptedPrompter>()) { FSaved = SetPrompter(P); }
    ~ScopedPrompter() { SetPrompter(FSaved); }
    ScriptedPrompter* operator->() const { return P.get(); }
    std::shared_ptr<ScriptedPrompter> P;

private:
    std::shared_ptr<IPrompter> FSaved;
};

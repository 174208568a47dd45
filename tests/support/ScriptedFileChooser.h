#pragma once
// A file chooser for tests: records every request and answers from a queue (empty: cancelled).
#include "platform/ui/FileChooser.h"

#include <QStringList>
#include <deque>

class ScriptedFileChooser : public IFileChooser {
  public:
    struct Request {
        QString Kind; // "open", "save" or "folder"
        QString Caption;
        QString Start; // the folder or file name the dialog starts at
        QString Filter;
    };
    QString OpenFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        return Answer({QStringLiteral("open"), caption, folder, filter});
    }
    QString SaveFileName(QWidget*, const QString& caption, const QString& fileName, const QString& filter) override
    {
        return Answer({QStringLiteral("save"), caption, fileName, filter});
    }
    QString FolderName(QWidget*, const QString& caption, const QString& folder) override
    {
        return Answer({QStringLiteral("folder"), caption, folder, QString()});
    }
    QList<Request> Requests;
    std::deque<QString> Answers;

  private:
    QString Answer(const Request& request)
    {
        Requests.append(request);
        if (Answers.empty())
            return {};
        QString a = Answers.front();
        Answers.pop_front();
        return a;
    }
};

// Installs a ScriptedFileChooser for the lifetime of the object.
class ScopedFileChooser {
  public:
    ScopedFileChooser() : FChooser(std::make_shared<ScriptedFileChooser>()), FSaved(SetFileChooser(FChooser)) {}
    ~ScopedFileChooser() { SetFileChooser(FSaved); }
    ScopedFileChooser(const ScopedFileChooser&) = delete;
    ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;
    ScriptedFileChooser* operator->() { return FChooser.get(); }

  private:
    std::shared_ptr<ScriptedFileChooser> FChooser;
    std::shared_ptr<IFileChooser> FSaved;
};

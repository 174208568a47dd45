#pragma once
// Choosing files and folders. Windows ask through the program-wide chooser, so that tests answer with a
// scripted one and never meet a native dialog. The default shows the desktop's file dialog; without a
// window system (the offscreen platform) it chooses nothing, as a cancelled dialog does.
#include <QString>
#include <memory>

class QWidget;

class IFileChooser {
  public:
    virtual ~IFileChooser() = default;
    // An existing file to open; empty when cancelled. The filter is in the dialog's form
    // ("Tournaments (*.zj);;All files (*)").
    virtual QString OpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // A file name to write; empty when cancelled. The file need not exist.
    virtual QString SaveFileName(QWidget* owner, const QString& caption, const QString& fileName,
                                 const QString& filter) = 0;
    // An existing folder; empty when cancelled.
    virtual QString FolderName(QWidget* owner, const QString& caption, const QString& folder) = 0;
};

IFileChooser& FileChooser();
// A file name to write through the program-wide chooser; a name chosen without an extension gets the one
// given (".zj"). Empty when cancelled.
QString SaveFileNameWithExtension(QWidget* owner, const QString& caption, const QString& fileName,
                                  const QString& filter, const QString& extension);
// Installs a chooser and returns the previous one (nullptr restores the default).
std::shared_ptr<IFileChooser> SetFileChooser(std::shared_ptr<IFileChooser> chooser);

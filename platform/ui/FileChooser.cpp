/*
 * Routes each file question through one replaceable chooser. The slot starts with the desktop
 * dialogs and never holds null, so FileChooser can dereference it unchecked.
 * SaveFileNameWithExtension asks whichever chooser is installed, so a scripted answer gets its
 * extension completed too.
 */
#include "platform/ui/FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace {
bool WithoutWindowSystem()
{
    // The cast fails both without an application object and with a plain QCoreApplication, neither
    // of which can show a dialog.
    return !qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
           QGuiApplication::platformName() == QLatin1String("offscreen");
}

class TDesktopFileChooser : public IFileChooser {
  public:
    QString OpenFileName(QWidget* owner, const QString& caption, const QString& folder, const QString& filter) override
    {
        return WithoutWindowSystem() ? QString() : QFileDialog::getOpenFileName(owner, caption, folder, filter);
    }
    QString SaveFileName(QWidget* owner, const QString& caption, const QString& fileName,
                         const QString& filter) override
    {
        return WithoutWindowSystem() ? QString() : QFileDialog::getSaveFileName(owner, caption, fileName, filter);
    }
    QString FolderName(QWidget* owner, const QString& caption, const QString& folder) override
    {
        return WithoutWindowSystem() ? QString() : QFileDialog::getExistingDirectory(owner, caption, folder);
    }
};

std::shared_ptr<IFileChooser>& FileChooserSlot()
{
    static std::shared_ptr<IFileChooser> chooser = std::make_shared<TDesktopFileChooser>();
    return chooser;
}
} // namespace

IFileChooser& FileChooser()
{
    return *FileChooserSlot();
}

QString SaveFileNameWithExtension(QWidget* owner, const QString& caption, const QString& fileName,
                                  const QString& filter, const QString& extension)
{
    QString chosen = FileChooser().SaveFileName(owner, caption, fileName, filter);
    // An empty answer must stay empty, or a cancelled dialog would yield the file name ".zj". The
    // extension carries its own dot: "cup" becomes "cup.zj", while "cup.txt" stays.
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += extension;
    return chosen;
}

std::shared_ptr<IFileChooser> SetFileChooser(std::shared_ptr<IFileChooser> chooser)
{
    // Copied before the slot is overwritten, so the previous chooser lives on for the caller to
    // put back.
    auto old = FileChooserSlot();
    FileChooserSlot() = chooser ? std::move(chooser) : std::make_shared<TDesktopFileChooser>();
    return old;
}

/*
 * Holds the program-wide colour chooser in one slot, which starts with the desktop dialog and is
 * never null, as SetColorChooser puts a new default in place of nullptr.
 */
#include "platform/ui/ColorChooser.h"

#include <QColorDialog>
#include <QGuiApplication>

namespace {

class TDesktopColorChooser : public IColorChooser {
  public:
    bool ChooseColor(QWidget* owner, QColor& colour) override
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
            QGuiApplication::platformName() == QLatin1String("offscreen"))
            return false;
        const QColor chosen = QColorDialog::getColor(colour, owner);
        // A cancelled dialog returns an invalid colour; the caller's colour then stays as it was.
        if (!chosen.isValid())
            return false;
        colour = chosen;
        return true;
    }
};

std::shared_ptr<IColorChooser>& ColorChooserSlot()
{
    static std::shared_ptr<IColorChooser> chooser = std::make_shared<TDesktopColorChooser>();
    return chooser;
}

} // namespace

// Don't keep the reference: replacing the chooser may destroy the object behind it.
IColorChooser& ColorChooser()
{
    return *ColorChooserSlot();
}

std::shared_ptr<IColorChooser> SetColorChooser(std::shared_ptr<IColorChooser> chooser)
{
    auto old = ColorChooserSlot();
    ColorChooserSlot() = chooser ? std::move(chooser) : std::make_shared<TDesktopColorChooser>();
    return old;
}

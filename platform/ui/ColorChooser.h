#pragma once
// Choosing a colour. Windows ask through the program-wide chooser, so that tests answer with a scripted one
// and never meet a native dialog; without a window system (the offscreen platform) the default chooses
// nothing, as a cancelled dialog does.
#include <QColor>
#include <memory>

class QWidget;

class IColorChooser {
  public:
    virtual ~IColorChooser() = default;
    // Starts from the colour; true and the colour changed when one was chosen.
    virtual bool ChooseColor(QWidget* owner, QColor& colour) = 0;
};

IColorChooser& ColorChooser();
// Installs a chooser and returns the previous one (nullptr restores the default).
std::shared_ptr<IColorChooser> SetColorChooser(std::shared_ptr<IColorChooser> chooser);

#pragma once
// What the draw-making dialogs share: the organisation and sport they follow, their Apply/Cancel/OK row,
// the integer values behind combo lines and the optional draw columns the organisation profile offers.
#include <QString>
#include <QStringList>
#include <QVariant>

class QBoxLayout;
class QComboBox;
class QDialog;
class QPushButton;
class QTreeWidget;
class QWidget;
class TDrawColumns;

namespace draw_dialogs {

int DialogOrganization();
int DialogSport();

// A model object carried by a list line or combo line, and back.
QVariant ObjectVariant(const void* object);
template <class T> T* VariantObject(const QVariant& data)
{
    return static_cast<T*>(data.value<void*>());
}

struct TButtonRow {
    QPushButton* btnApply = nullptr; // none when the row has no Apply
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOK = nullptr;
};
// "Apply" (optional), "Cancel" and "OK" (the default button) at the right of a row added to the layout.
// Cancel rejects the dialog; Apply and OK are the caller's.
TButtonRow AddButtonRow(QDialog* dialog, QBoxLayout* layout, bool withApply = true);

// A combo box with the component name.
QComboBox* NamedCombo(QWidget* parent, const char* name);

// The value of the selected line; the fallback when no line is selected.
int ComboValue(const QComboBox* combo, int fallback = -1);
// Selects the line with that value; none when no line has it. True when one was found.
bool SelectComboValue(QComboBox* combo, int value);

// The qualifying draw sizes "32 > 8" offered by the draw dialogs, in their order (the organisation's own
// shorter list for its profile).
QStringList QualifyingSizeTexts();

// Whether the organisation profile offers the optional draw column of that bit; the layout dialog also
// leaves out the rating column of a profile without ratings.
bool DrawColumnOffered(int bit, bool ratingByProfile = false);
// Fills the check list with the offered columns of the catalogue, each carrying its bit, checked when its
// bit is in the mask.
void FillDrawColumnList(QTreeWidget* list, const TDrawColumns& columns, int mask, bool ratingByProfile = false);
// The bits of the checked lines.
int CheckedDrawColumns(const QTreeWidget* list);

} // namespace draw_dialogs

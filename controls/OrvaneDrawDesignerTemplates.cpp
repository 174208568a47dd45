// Sheets laid out from a layout template: a text of ";"-separated lines after a heading, each "Entry" line
// one line of the sheet (planning number, column, row, caption), each "Colwidth" line the width of a
// column. The skeleton reader takes the same text for the draw's rows, so both kinds of line keep the
// planning number in the second field (empty on "Colwidth" lines, which that reader skips).
#include "controls/OrvaneDrawDesigner.h"

#include "model/core/ModelRoutines.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"

void TDrawDesigner::RenderFromStrings(const TStringList& DrawTemplate)
{
    TStringList fields;
    fields.Delimiter = QLatin1Char(';');
    fields.StrictDelimiter = true;
    // The first line is the heading.
    for (int i = 1; i < DrawTemplate.Count(); ++i) {
        fields.SetDelimitedText(DrawTemplate.Strings(i));
        if (fields.Count() == 0)
            continue;
        const QString& kind = fields.Strings(0);
        // A line with too few fields is the list's index error; it is read whole before anything is laid.
        if (SameText(kind, QStringLiteral("Entry"))) {
            const int planning = StrToIntDef(fields.Strings(1), 0);
            const int column = StrToIntDef(fields.Strings(6), 0);
            const int row = StrToIntDef(fields.Strings(7), 0);
            const QString caption = fields.Strings(9);
            SetMinColumns(CheckedAdd(column, 1));
            TDrawLine* line = Columns.Items(column)->DrawLines().Add();
            line->FPlanning = planning;
            line->FRow = row;
            line->FFrameRight = planning % 2 != 0;
            line->FCaptionLeft = caption;
        } else if (SameText(kind, QStringLiteral("Colwidth"))) {
            const int column = StrToIntDef(fields.Strings(6), 0);
            const int width = StrToIntDef(fields.Strings(10), 0);
            // A width may come before the column's first line.
            SetMinColumns(CheckedAdd(column, 1));
            Columns.Items(column)->SetWidth(width);
        }
    }
}

void TDrawDesigner::RenderFromFile(const QString& Filename)
{
    TMemoryStream data;
    data.LoadFromFile(Filename);
    TStringList drawTemplate;
    drawTemplate.SetText(TEncoding::DecodeText(data.Data()));
    RenderFromStrings(drawTemplate);
}

#pragma once
// Workbooks the import tests write: each sheet a list of rows, each cell a text, or a number when it is given
// as one.
#include "platform/sheet/XlsxWriter.h"

#include <QString>
#include <QVariant>
#include <vector>

using TTestRow = std::vector<QVariant>;
using TTestSheet = std::pair<QString, std::vector<TTestRow>>;

inline void WriteTestWorkbook(const QString& fileName, const std::vector<TTestSheet>& sheets)
{
    TXlsxWriter book(fileName);
    for (const auto& [name, rows] : sheets) {
        const int sheet = book.AddSheet(name);
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
                const QVariant& v = rows[size_t(r)][size_t(c)];
                if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                    book.WriteNumber(sheet, r, c, v.toDouble());
                else if (!v.toString().isEmpty())
                    book.WriteText(sheet, r, c, v.toString());
            }
    }
    book.Save();
}

#pragma once
// The pictures of the window's image lists come from one drawing of the system data archive: 16 by 16
// cells, 16 to a row, picture n in column n mod 16 of row n div 16. A cell left empty is an index without
// a picture (its command shows its text). Being a drawing, every picture is sharp at any size.
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

class QSvgRenderer;

class TImageList;

class TImageAtlas {
  public:
    static constexpr int CellSize = 16;
    static constexpr int Columns = 16;
    // The archive member of the small pictures.
    static QString SmallMember() { return QStringLiteral("icons\\small.svg"); }

    // False (and the atlas empty) when the data is no drawing.
    TImageAtlas();
    ~TImageAtlas();
    bool Load(const QByteArray& svg);
    // The member of ZJSYS.DAT; false when it is missing or no drawing.
    bool LoadFromArchive(const QString& member);

    // One past the last index with a picture.
    int Count() const { return FCount; }
    bool HasPicture(int index) const;
    // The picture at size by size pixels; null for an index without one.
    QPixmap Picture(int index, int size) const;
    // The picture for menus and buttons (16 and 32 pixels); null for an index without one.
    QIcon Icon(int index) const;
    // Appends Count pictures at the list's size, a transparent one for each index without a picture.
    void FillImageList(TImageList& list) const;

  private:
    // The whole drawing at size pixels a cell, drawn once: the renderer draws every element of the
    // drawing whatever the view box, so drawing each picture on its own cost a whole drawing each.
    const QImage& SheetAt(int size) const;

    std::unique_ptr<QSvgRenderer> FRenderer;
    std::vector<bool> FDrawn; // by index: whether the cell holds a picture
    int FCount = 0;
    int FRows = 0;
    mutable QHash<int, QImage> FSheets;
    mutable QHash<int, QIcon> FIcons;
};

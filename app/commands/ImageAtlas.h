#pragma once
// The pictures of the window's image lists come from one drawing of the system data archive: 16 by 16
// cells, 16 to a row, picture n in column n mod 16 of row n div 16. A cell left empty is an index without
// a picture (its command shows its text). Being a drawing, every picture is sharp at any size.
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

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
    // Starts reading the member of ZJSYS.DAT in folder and drawing its sheet on a thread of its own, so that the
    // window's LoadFromArchive of that member finds it done. Only once the application object exists: painting
    // asks it for the default font.
    static void PrepareFromArchive(const QString& folder, const QString& member);
    // Waits for a drawing being prepared and lets go of it, if the window has not taken it.
    static void DropPrepared();

    // One past the last index with a picture.
    int Count() const { return FCount; }
    bool HasPicture(int index) const;
    // The picture at size by size pixels; null for an index without one.
    QPixmap Picture(int index, int size) const;
    // The picture for menus and buttons (16 and 32 pixels); null for an index without one.
    QIcon Icon(int index) const;
    // Appends Count pictures at the list's size, a transparent one for each index without a picture.
    void FillImageList(TImageList& list) const;

    // The drawing and its sheets, shared with the icons made of it, which may outlive the atlas.
    class TDrawing;
    struct TPrepared;

  private:
    bool Adopt(TPrepared prepared);
    std::shared_ptr<TDrawing> FDrawing;
    std::vector<bool> FDrawn; // by index: whether the cell holds a picture
    int FCount = 0;
    mutable QHash<int, QIcon> FIcons;
};

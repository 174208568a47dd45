#pragma once
// Label-sheet definitions: the layout of a brand of self-adhesive label sheets (labels across, label height,
// page margins, gap between columns), each kept in a small binary file "*.oll", and the program-wide list of
// the definitions found in the label folder.
#include <QString>
#include <memory>
#include <vector>

class TStream;

class TLabelData {
  public:
    // Reads the record from the file; FFilename stays as it is. A stream error (a file that cannot be opened,
    // or one that ends too soon) is raised to the caller.
    void LoadFromFile(const QString& fileName);
    // Creates or overwrites the file with the record; a stream error is raised to the caller.
    void SaveToFile(const QString& fileName);
    // SaveToFile(FFilename); nothing for a definition that was never saved.
    void Save();

    QString FFilename;
    QString FName;
    int FNrHorzLabels = 0;
    int FNrVertLabels = 0;
    int FLabelWithMM = 0;
    int FLabelHeightMM = 0;
    int FMarginLeftMM = 0;
    int FMarginTopMM = 0;
    int FMarginRightMM = 0;
    int FMarginBottomMM = 0;
    int FSpaceBetweenLabelsHorzMM = 0;
    int FSpaceBetweenLabelsVertMM = 0;

  private:
    void ReadLabelData(TStream& stream);
    void WriteLabelData(TStream& stream) const;
};

class TLabelManager {
  public:
    TLabelManager();
    ~TLabelManager();
    TLabelManager(const TLabelManager&) = delete;
    TLabelManager& operator=(const TLabelManager&) = delete;

    // The label folder with a trailing separator; empty means the program's folder.
    QString FDirectory;

    // Replaces the definitions with those of every "*.oll" file of the folder, in name order. A file that
    // cannot be read is skipped without a message.
    void Load();
    void ClearLabelDefinitions();
    int Count() const { return int(FLabels.size()); }
    // None for an index outside the list.
    TLabelData* GetLabels(int index) const;
    // The first definition whose name equals the text ignoring the case of A-Z; -1 (none) when there is none.
    int GetLabelIndexByName(const QString& name) const;
    TLabelData* GetLabelByName(const QString& name) const;
    // Appends an empty definition and returns its index.
    int New();
    // Saves every definition that has a file.
    void Save();
    // Deletes the definition's file (read-only or not) and the definition; nothing for an index outside the
    // list. A file that is already gone still loses its definition.
    void Delete(int index);

  private:
    std::vector<std::unique_ptr<TLabelData>> FLabels;
};

// The program's one list of label sheets.
TLabelManager& LabelManager();
// The folder "Labels" under the program's common application data, with a trailing separator.
QString LabelFolder();
// At start-up: points the list at the label folder, creates the folder when missing and loads it.
void InitLabelManager();

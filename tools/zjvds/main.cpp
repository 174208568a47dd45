// zjvds <description> <structure file> <empty database>
// Reads a structure description, writes its structure stream and a new empty database of that
// structure. The stream is read back and written again before anything is kept: a description the
// stream cannot carry unchanged stops the build.
#include "database/ADODBStructure.h"
#include "database/StructureDescription.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: zjvds <description> <structure file> <empty database>\n");
        return 2;
    }
    const QString description = QString::fromLocal8Bit(argv[1]);
    const QString structureFile = QString::fromLocal8Bit(argv[2]);
    const QString databaseFile = QString::fromLocal8Bit(argv[3]);
    try {
        TDBStructure structure;
        LoadStructureDescription(description, structure);
        TMemoryStream written;
        structure.SaveToStream(written);
        written.SetPosition(0);
        TDBStructure reread;
        reread.LoadFromStream(written);
        TMemoryStream again;
        reread.SaveToStream(again);
        if (again.Data() != written.Data()) {
            std::fprintf(stderr, "zjvds: %s does not survive its own structure stream\n", argv[1]);
            return 1;
        }
        written.SaveToFile(structureFile);
        structure.CreateMDB(databaseFile, true);
    } catch (const Exception& e) {
        QFile::remove(structureFile);
        std::fprintf(stderr, "zjvds: %s\n", e.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

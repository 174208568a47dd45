#pragma once
// What an editor that refuses a typed value remembers of it: the text it refused last, so that the user is
// told once for a text and not again at every change of focus while the text stays as it was.
#include <QString>

class TRefusedEntry {
  public:
    // Whether the text has not been refused yet in this editing: the refusal is still to be told.
    bool IsNew(const QString& text) const { return !FRefused || text != FText; }
    void Note(const QString& text)
    {
        FRefused = true;
        FText = text;
    }
    // A new editing, or a text taken: nothing refused.
    void Forget()
    {
        FRefused = false;
        FText.clear();
    }

  private:
    QString FText;
    bool FRefused = false;
};

#pragma once
// The edition is a constant of the build (0 general, 1 professional, 2 juniors, 5 regional federation,
// 6 seniors, 7 wheelchair, 8 beach). Code reads it through Edition(); tests override it in scope.
int Edition();
int BuildEdition();
// The QVF editions: professional, juniors, seniors, wheelchair and beach (1, 2, 6, 7, 8).
bool IsQVFEdition(int edition);
// The federation editions: the QVF editions and the Tennis Vendra edition (5).
bool IsFederationEdition(int edition);

class ScopedEdition {
public:
    explicit ScopedEdition(int edition);
    ~ScopedEdition();
    ScopedEdition(const ScopedEdition&) = delete;
    ScopedEdition& operator=(const ScopedEdition&) = delete;

private:
    int FSaved;
};

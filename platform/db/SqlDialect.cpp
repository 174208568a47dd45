/*
 * Rewrites SQL by cutting it into tokens, changing the few that differ and joining the rest back
 * as they were, so blanks, comments and quoted texts survive. TranslateSql splits the tokens into
 * statements and translates each by itself. The two parameter searches use the same tokenizer but
 * only read, which keeps an "@" inside a quoted text or a comment from being taken for a
 * parameter. The patterns are matched on positions among the significant tokens, with blanks and
 * comments left out. Nothing is kept between calls.
 */
#include "platform/db/SqlDialect.h"

#include <vector>

namespace {
enum class Tok { Space, Word, Name, Text, Number, Param, Symbol };

struct Token {
    Tok Kind;
    QString Text;
    // Matches bare words only: a column written [Left] or a text 'left' is of another kind and is
    // never taken for a keyword.
    bool Is(const char* word) const
    {
        return Kind == Tok::Word && Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsSymbol(char c) const { return Kind == Tok::Symbol && Text == QLatin1Char(c); }
};

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Splits a statement into tokens whose texts joined give the statement back unchanged.
std::vector<Token> Tokenize(const QString& s)
{
    std::vector<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        // Each token takes at least one character, so the loop always advances; a character that
        // no branch claims becomes a symbol of its own.
        qsizetype j = i + 1;
        Tok kind = Tok::Symbol;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace())
                ++j;
            kind = Tok::Space;
        } else if (c == QLatin1Char('-') && j < n && s[j] == QLatin1Char('-')) {
            // The line break is left out of the comment and begins the next blank token.
            while (j < n && s[j] != QLatin1Char('\n'))
                ++j;
            kind = Tok::Space;
        } else if (c == QLatin1Char('/') && j < n && s[j] == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), j + 1);
            j = end < 0 ? n : end + 2;
            kind = Tok::Space;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // A doubled quote inside stands for the quote itself.
            while (j < n) {
                // 'it''s' is one token: the pair in the middle is stepped over, and the last
                // quote, with no other behind it, ends the token. Without a closing quote the
                // token takes the rest of the text.
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            kind = c == QLatin1Char('\'') ? Tok::Text : Tok::Name;
        } else if (c == QLatin1Char('[')) {
            while (j < n && s[j] != QLatin1Char(']'))
                ++j;
            if (j < n)
                ++j;
            kind = Tok::Name;
        } else if ((c == QLatin1Char('@') || c == QLatin1Char(':') || c == QLatin1Char('$')) && j < n &&
                   (IsWordChar(s[j]) || (c == QLatin1Char('@') && s[j] == QLatin1Char('@')))) {
            // Steps over the second "@", so @@IDENTITY becomes a single token that
            // TranslateStatement can recognise.
            if (s[j] == QLatin1Char('@'))
                ++j;
            while (j < n && IsWordChar(s[j]))
                ++j;
            kind = Tok::Param;
        } else if (c == QLatin1Char('?')) {
            while (j < n && s[j].isDigit())
                ++j;
            kind = Tok::Param;
        } else if (c.isDigit() || (c == QLatin1Char('.') && j < n && s[j].isDigit())) {
            // Tested before words, because IsWordChar accepts digits too. Letters are taken along,
            // so 1.5e3 stays one token.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('.')))
                ++j;
            kind = Tok::Number;
        } else if (IsWordChar(c)) {
            while (j < n && IsWordChar(s[j]))
                ++j;
            kind = Tok::Word;
        }
        out.push_back({kind, s.mid(i, j - i)});
        i = j;
    }
    return out;
}

QString Unquote(const Token& t)
{
    if (t.Kind != Tok::Name || t.Text.size() < 2)
        return t.Text;
    const QChar open = t.Text.front();
    QString inner = t.Text.mid(1, t.Text.size() - 2);
    // Doubled quotes are undone, so "a""b" gives a"b; a bracketed name ends at its first "]" and
    // has no doubling to undo.
    if (open != QLatin1Char('['))
        inner.replace(QString(2, open), QString(open));
    return inner;
}

// Statements separated by ";" outside parentheses; the ";" stays with its statement.
std::vector<std::vector<Token>> Statements(const std::vector<Token>& tokens)
{
    // Begins with one empty statement for the tokens to go into; the one opened after a final ";"
    // is removed again at the end if nothing followed.
    std::vector<std::vector<Token>> out(1);
    int depth = 0;
    for (const Token& t : tokens) {
        out.back().push_back(t);
        if (t.IsSymbol('('))
            ++depth;
        else if (t.IsSymbol(')'))
            --depth;
        else if (t.IsSymbol(';') && depth <= 0)
            out.emplace_back();
    }
    if (out.back().empty())
        out.pop_back();
    return out;
}

// Indexes of the significant tokens (no blanks or comments).
std::vector<size_t> Significant(const std::vector<Token>& stmt)
{
    std::vector<size_t> idx;
    for (size_t i = 0; i < stmt.size(); ++i)
        if (stmt[i].Kind != Tok::Space)
            idx.push_back(i);
    return idx;
}

QString Join(const std::vector<Token>& tokens)
{
    QString s;
    for (const Token& t : tokens)
        s += t.Text;
    return s;
}

// Takes the tokens by value because it edits them. The positions in sig hold only until the TOP
// clause is erased, so everything that needs them comes before that.
QString TranslateStatement(std::vector<Token> stmt)
{
    std::vector<size_t> sig = Significant(stmt);
    auto word = [&](size_t k, const char* w) { return k < sig.size() && stmt[sig[k]].Is(w); };
    // Position 2 is the table name, which must be a single token, bare or quoted, for the pattern
    // to fit.
    if (word(0, "ALTER") && word(1, "TABLE") && word(3, "ALTER") && word(4, "COLUMN"))
        return QString();
    if (word(0, "DROP") && word(1, "INDEX") && word(3, "ON") && sig.size() >= 5)
        return QStringLiteral("DROP INDEX IF EXISTS ") + stmt[sig[2]].Text;

    QString limit;
    if (word(0, "SELECT")) {
        size_t k = word(1, "DISTINCT") || word(1, "ALL") ? 2 : 1;
        // Only a literal number is moved; TOP followed by anything else leaves the statement as it
        // is.
        if (word(k, "TOP") && k + 1 < sig.size() && stmt[sig[k + 1]].Kind == Tok::Number) {
            limit = stmt[sig[k + 1]].Text;
            // Drop "TOP", the number and the blanks after each.
            const size_t from = sig[k];
            size_t to = sig[k + 1] + 1;
            while (to < stmt.size() && stmt[to].Kind == Tok::Space)
                ++to;
            stmt.erase(stmt.begin() + qsizetype(from), stmt.begin() + qsizetype(to));
        }
    }
    for (size_t i = 0; i < stmt.size(); ++i) {
        Token& t = stmt[i];
        if (t.Kind == Tok::Param && t.Text.compare(QLatin1String("@@IDENTITY"), Qt::CaseInsensitive) == 0) {
            t.Text = QStringLiteral("last_insert_rowid()");
        } else if (t.Is("LEFT")) {
            // LEFT is the function only when a parenthesis follows, with or without blanks
            // between; in LEFT JOIN the word stays.
            size_t j = i + 1;
            while (j < stmt.size() && stmt[j].Kind == Tok::Space)
                ++j;
            if (j < stmt.size() && stmt[j].IsSymbol('('))
                t.Text = QStringLiteral("zj_left");
        }
    }
    QString text = Join(stmt);
    if (!limit.isEmpty()) {
        // The limit goes before the closing ";" and the blanks in front of it.
        qsizetype end = text.size();
        // "SELECT TOP 5 a FROM t ;" is by now "SELECT a FROM t ;". The end moves back over ";" and
        // the blank, which gives "SELECT a FROM t LIMIT 5 ;".
        while (end > 0 && (text[end - 1].isSpace() || text[end - 1] == QLatin1Char(';')))
            --end;
        text = text.left(end) + QStringLiteral(" LIMIT ") + limit + text.mid(end);
    }
    return text;
}

// The parameter of a value expression that is a parameter alone or Left(parameter, n).
QString ParamOfExpression(const std::vector<Token>& stmt, const std::vector<size_t>& sig, size_t from, size_t to)
{
    // Lower case without the first character, as the keys of TSqlParamTargets are: "@Name" gives
    // "name".
    auto lower = [&](size_t k) { return stmt[sig[k]].Text.mid(1).toLower(); };
    if (to - from == 1 && stmt[sig[from]].Kind == Tok::Param)
        return lower(from);
    if (to - from == 6 && stmt[sig[from]].Is("LEFT") && stmt[sig[from + 1]].IsSymbol('(') &&
        stmt[sig[from + 2]].Kind == Tok::Param)
        return lower(from + 2);
    return QString();
}
} // namespace

QString TranslateSql(const QString& sql)
{
    QString out;
    for (const std::vector<Token>& stmt : Statements(Tokenize(sql)))
        out += TranslateStatement(stmt);
    return out;
}

// Looks at the start of the text only, so it describes the first statement. For INSERT INTO t (a,
// b) VALUES (@x, Left(@y, 5)) the result is table t with x to a and y to b. Any other kind of
// statement gives an empty result.
TSqlParamTargets FindParamTargets(const QString& sql)
{
    TSqlParamTargets result;
    const std::vector<Token> stmt = Tokenize(sql);
    const std::vector<size_t> sig = Significant(stmt);
    auto at = [&](size_t k) -> const Token& { return stmt[sig[k]]; };
    auto isName = [&](size_t k) { return k < sig.size() && (at(k).Kind == Tok::Word || at(k).Kind == Tok::Name); };
    // Splits sig[from..) at commas of depth 0 until the closing parenthesis or the stop word.
    auto split = [&](size_t from, const char* stop, std::vector<std::pair<size_t, size_t>>& parts) {
        int depth = 0;
        size_t start = from, k = from;
        for (; k < sig.size(); ++k) {
            const Token& t = at(k);
            if (t.IsSymbol('('))
                ++depth;
            else if (t.IsSymbol(')') && depth-- == 0)
                break;
            else if (depth == 0 && (t.IsSymbol(',') || t.IsSymbol(';') || (stop && t.Is(stop)))) {
                parts.emplace_back(start, k);
                start = k + 1;
                if (!t.IsSymbol(','))
                    return k;
            }
        }
        parts.emplace_back(start, k);
        return k;
    };
    if (sig.size() > 3 && at(0).Is("INSERT") && at(1).Is("INTO") && isName(2) && at(3).IsSymbol('(')) {
        result.Table = Unquote(at(2));
        std::vector<std::pair<size_t, size_t>> columns, values;
        size_t k = split(4, nullptr, columns);
        if (k + 2 < sig.size() && at(k + 1).Is("VALUES") && at(k + 2).IsSymbol('(')) {
            split(k + 3, nullptr, values);
            // Columns and values are paired by position, as far as the shorter list goes. A column
            // that is skipped still uses up its place, so the later pairs stay aligned.
            for (size_t c = 0; c < columns.size() && c < values.size(); ++c) {
                if (columns[c].second - columns[c].first != 1)
                    continue;
                const QString p = ParamOfExpression(stmt, sig, values[c].first, values[c].second);
                if (!p.isEmpty())
                    result.Columns.insert(p, Unquote(at(columns[c].first)));
            }
        }
    } else if (sig.size() > 3 && at(0).Is("UPDATE") && isName(1) && at(2).Is("SET")) {
        result.Table = Unquote(at(1));
        std::vector<std::pair<size_t, size_t>> sets;
        // Stopping at WHERE keeps the parameters of the condition out: in SET a = @x WHERE id = @k
        // only x gets a column.
        split(3, "WHERE", sets);
        for (const auto& [from, to] : sets)
            if (to - from >= 3 && isName(from) && at(from + 1).IsSymbol('=')) {
                const QString p = ParamOfExpression(stmt, sig, from + 2, to);
                if (!p.isEmpty())
                    result.Columns.insert(p, Unquote(at(from)));
            }
    }
    return result;
}

QStringList FindParamNames(const QString& sql)
{
    QStringList names;
    // Names beginning with "@@" belong to the database engine and "?" parameters have no name, so
    // neither is listed. A name met again in other case is the same parameter and keeps its first
    // spelling: @Id and then @ID give only "Id".
    for (const Token& t : Tokenize(sql))
        if (t.Kind == Tok::Param && t.Text.size() > 1 && !t.Text.startsWith(QLatin1String("@@")) &&
            !t.Text.startsWith(QLatin1Char('?'))) {
            const QString name = t.Text.mid(1);
            bool seen = false;
            for (const QString& n : names)
                seen = seen || n.compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                names << name;
        }
    return names;
}

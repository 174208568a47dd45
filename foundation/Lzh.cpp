/*
 * Compresses and expands byte streams with LZSS matching followed by adaptive Huffman coding.
 * Encode keeps the last 4096 bytes in a ring, finds repeats through binary search trees, and
 * writes either a literal or a length with a position. Decode rebuilds the same ring and the same
 * Huffman tree from the codes alone. Both sides must therefore start from the same state and
 * update the tree after each symbol in the same order. Bytes come and go through the caller's two
 * functions.
 */
#include "foundation/Lzh.h"

#include <new>
#include <vector>

namespace {
// The ring's size must stay a power of two, as positions wrap with & (N - 1).
constexpr int N = 4096;
constexpr int F = 60;
constexpr int THRESHOLD = 2;
// One past the last ring position. The link arrays have an entry for it, so a link "back" from a
// missing child can be written without a test.
constexpr int NIL = N;
// 256 literals plus 58 match lengths, 3 to 60. Length 3 is symbol 256 and length 60 is symbol 313.
constexpr int N_CHAR = 256 - THRESHOLD + F; // 314
// A binary tree with 314 leaves has 313 inner nodes, 627 in all, and the root is the last.
constexpr int T = N_CHAR * 2 - 1;           // 627
constexpr int R = T - 1;                    // 626
constexpr unsigned MAX_FREQ = 0x8000;

// Code lengths and codes of the upper 6 bits of a position.
constexpr uint8_t p_len[64] = {3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
                               6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
                               7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
constexpr uint8_t p_code[64] = {0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90,
                                0x94, 0x98, 0x9C, 0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2,
                                0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE, 0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC,
                                0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE, 0xF0, 0xF1, 0xF2, 0xF3,
                                0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// The decoder's tables, indexed by the next 8 input bits: every byte that starts with a code gives that
// code's value and length (the encoder's table read the other way round).
struct DecodeTables {
    uint8_t code[256];
    uint8_t len[256];
    DecodeTables()
    {
        for (int v = 0; v < 64; ++v) {
            // A code of 3 bits leaves 5 bits free, so it fills 32 consecutive entries.
            const int span = 1 << (8 - p_len[v]);
            for (int b = p_code[v]; b < p_code[v] + span; ++b) {
                code[b] = uint8_t(v);
                len[b] = p_len[v];
            }
        }
    }
};
const DecodeTables d_tables;

// One call's working state; all of it starts from zero.
class Codec {
public:
    Codec(const TLzhGetBytes& get, const TLzhPutBytes& put) : get_(get), put_(put)
    {
        try {
            lson.assign(N + 1, 0);
            dad.assign(N + 1, 0);
            // The extra 256 entries are the tree roots, one for each possible first byte of a
            // string.
            rson.assign(N + 257, 0);
            // The F - 1 bytes past the ring repeat its start, so a string of F bytes can be read
            // from any position without wrapping. The blanks are part of the format: the encoder
            // can match against them, so the decoder must start with them too.
            text_buf.assign(N + F - 1, ' ');
            freq.assign(T + 1, 0);
            // Entries below T hold the parents of nodes; those from T on give the leaf where each
            // symbol now sits.
            prnt.assign(T + N_CHAR, 0);
            son.assign(T, 0);
        } catch (const std::bad_alloc&) {
            throw ElzhException(QStringLiteral("LZH : Cannot get memory for dictionary tables"));
        }
    }

    int32_t Encode();
    void Decode(int32_t size);

private:
    int GetC()
    {
        uint8_t b = 0;
        return get_(&b, 1) == 1 ? int(b) : -1;
    }
    void PutC(unsigned c)
    {
        const uint8_t b = uint8_t(c);
        put_(&b, 1);
    }

    void InitTree();
    void InsertNode(int r);
    void DeleteNode(int p);
    void StartHuff();
    void Reconst();
    void Update(int c);
    void PutCode(int l, unsigned c);
    void EncodeChar(unsigned c);
    void EncodePosition(unsigned c);
    void EncodeEnd();
    void FillBitBuffer();
    int GetBit();
    int GetByte();
    int DecodeChar();
    int DecodePosition();

    // References, so the caller's functions must live as long as the codec.
    const TLzhGetBytes& get_;
    const TLzhPutBytes& put_;
    std::vector<int> lson, dad, rson;
    std::vector<uint8_t> text_buf;
    std::vector<unsigned> freq;
    std::vector<int> prnt, son;
    unsigned getbuf = 0, getlen = 0, putbuf = 0, putlen = 0;
    int match_position = 0, match_length = 0;
};

void Codec::InitTree()
{
    for (int i = N + 1; i <= N + 256; ++i)
        rson[i] = NIL;
    for (int i = 0; i < N; ++i)
        dad[i] = NIL;
}

// Adds the string at r to the tree of its first byte and, on the way down, leaves the longest
// match in match_length and match_position for Encode.
void Codec::InsertNode(int r)
{
    // The roots have a right child only, so the walk has to begin as if the key were greater.
    int cmp = 1;
    const uint8_t* key = &text_buf[r];
    int p = N + 1 + key[0];
    rson[r] = lson[r] = NIL;
    match_length = 0;
    for (;;) {
        if (cmp >= 0) {
            if (rson[p] != NIL) {
                p = rson[p];
            } else {
                rson[p] = r;
                dad[r] = p;
                return;
            }
        } else {
            if (lson[p] != NIL) {
                p = lson[p];
            } else {
                lson[p] = r;
                dad[r] = p;
                return;
            }
        }
        int i = 1;
        for (; i < F; ++i)
            if ((cmp = int(key[i]) - int(text_buf[p + i])) != 0)
                break;
        if (i > THRESHOLD) {
            if (i > match_length) {
                // Stored as the distance minus one: from r = 100 back to p = 90 gives 9.
                match_position = ((r - p) & (N - 1)) - 1;
                if ((match_length = i) >= F)
                    break;
            }
            // Among equally long matches the nearest wins, since small positions have the shorter
            // codes in p_len.
            if (i == match_length) {
                const int c = ((r - p) & (N - 1)) - 1;
                if (c < match_position)
                    match_position = c;
            }
        }
    }
    // A full-length match: the new node takes the old one's place in the tree.
    dad[r] = dad[p];
    lson[r] = lson[p];
    rson[r] = rson[p];
    dad[lson[p]] = r;
    dad[rson[p]] = r;
    if (rson[dad[p]] == p)
        rson[dad[p]] = r;
    else
        lson[dad[p]] = r;
    dad[p] = NIL;
}

void Codec::DeleteNode(int p)
{
    // Positions that were never inserted, or were replaced by a full-length match, have nothing to
    // unlink.
    if (dad[p] == NIL)
        return;
    int q;
    if (rson[p] == NIL) {
        q = lson[p];
    } else if (lson[p] == NIL) {
        q = rson[p];
    } else {
        // With two children, the largest node of the left subtree takes p's place, which keeps the
        // order. If the left child has no right child it moves up itself.
        q = lson[p];
        if (rson[q] != NIL) {
            do {
                q = rson[q];
            } while (rson[q] != NIL);
            rson[dad[q]] = lson[q];
            dad[lson[q]] = dad[q];
            lson[q] = lson[p];
            dad[lson[p]] = q;
        }
        rson[q] = rson[p];
        dad[rson[p]] = q;
    }
    dad[q] = dad[p];
    if (rson[dad[p]] == p)
        rson[dad[p]] = q;
    else
        lson[dad[p]] = q;
    dad[p] = NIL;
}

void Codec::StartHuff()
{
    for (int i = 0; i < N_CHAR; ++i) {
        freq[i] = 1;
        // A son value of T or more marks a leaf and holds its symbol plus T; a smaller one is the
        // first of two neighbouring child nodes.
        son[i] = i + T;
        prnt[i + T] = i;
    }
    // Nodes 0 and 1 get parent 314, nodes 2 and 3 get 315, and so on up to the root, 626.
    for (int i = 0, j = N_CHAR; j <= R; i += 2, ++j) {
        freq[j] = freq[i] + freq[i + 1];
        son[j] = i;
        prnt[i] = prnt[i + 1] = j;
    }
    // A sentinel above any real frequency stops the search in Update at the end of the array. The
    // root's parent 0 ends the climb there.
    freq[T] = 0xFFFF;
    prnt[R] = 0;
}

void Codec::Reconst()
{
    // Leaves to the front with halved frequencies, then the tree rebuilt pairwise in frequency order.
    int j = 0;
    for (int i = 0; i < T; ++i) {
        if (son[i] >= T) {
            // Rounded up, so a frequency of 1 stays 1 and no symbol drops to zero.
            freq[j] = (freq[i] + 1) / 2;
            son[j] = son[i];
            ++j;
        }
    }
    for (int i = 0, jj = N_CHAR; jj < T; i += 2, ++jj) {
        const unsigned f = freq[jj] = freq[i] + freq[i + 1];
        // Each new parent is inserted behind the last node whose frequency is not above its own,
        // keeping the array sorted as Update requires.
        int k = jj - 1;
        while (f < freq[k])
            --k;
        ++k;
        for (int m = jj; m > k; --m) {
            freq[m] = freq[m - 1];
            son[m] = son[m - 1];
        }
        freq[k] = f;
        son[k] = i;
    }
    for (int i = 0; i < T; ++i) {
        const int k = son[i];
        if (k >= T)
            prnt[k] = i;
        else
            prnt[k] = prnt[k + 1] = i;
    }
}

// Counts one use of symbol c from its leaf up to the root. Nodes stay sorted by frequency: one
// that outgrows its neighbour swaps with the last node it has overtaken. With frequencies 3, 3, 3,
// 4, raising the first to 4 swaps it with the third.
void Codec::Update(int c)
{
    if (freq[R] == MAX_FREQ)
        Reconst();
    c = prnt[c + T];
    do {
        const unsigned k = ++freq[c];
        int l = c + 1;
        if (k > freq[l]) {
            while (k > freq[++l]) {
            }
            --l;
            freq[c] = freq[l];
            freq[l] = k;
            const int i = son[c];
            prnt[i] = l;
            // An inner node has two neighbouring children, and both must learn the new parent; a
            // leaf has the one symbol entry.
            if (i < T)
                prnt[i + 1] = l;
            const int j = son[l];
            son[l] = i;
            prnt[j] = c;
            if (j < T)
                prnt[j + 1] = c;
            son[c] = j;
            c = l;
        }
    } while ((c = prnt[c]) != 0);
}

// Writes the top l bits of c, which must be left-aligned in 16 bits. With 5 bits pending and l =
// 13, two bytes go out and the last 2 bits of c stay in putbuf.
void Codec::PutCode(int l, unsigned c)
{
    // 16-bit output buffer, most significant bit first.
    putbuf = (putbuf | (c >> putlen)) & 0xFFFF;
    if ((putlen += l) >= 8) {
        PutC(putbuf >> 8);
        if ((putlen -= 8) >= 8) {
            PutC(putbuf & 0xFF);
            putlen -= 8;
            putbuf = (c << (l - putlen)) & 0xFFFF;
        } else {
            putbuf = (putbuf << 8) & 0xFFFF;
        }
    }
}

void Codec::EncodeChar(unsigned c)
{
    unsigned code = 0;
    int len = 0;
    int k = prnt[c + T];
    do {
        // The climb from leaf to root meets the last bit first, so each new bit enters at the top
        // and pushes the earlier ones down.
        code >>= 1;
        // An odd node is the bigger of two brothers: bit 1.
        if (k & 1)
            code += 0x8000;
        ++len;
    } while ((k = prnt[k]) != R);
    PutCode(len, code);
    // Only after the code is written: the decoder can update its tree no sooner than when it knows
    // the symbol.
    Update(int(c));
}

void Codec::EncodePosition(unsigned c)
{
    // The 12-bit position splits into 6 upper bits with a variable-length code and 6 lower bits
    // written as they are: 200 becomes 3 and 8.
    const unsigned i = c >> 6;
    PutCode(p_len[i], unsigned(p_code[i]) << 8);
    PutCode(6, (c & 0x3F) << 10);
}

void Codec::EncodeEnd()
{
    // PutCode leaves fewer than 8 bits pending, so one byte, filled up with zeros, finishes the
    // stream.
    if (putlen)
        PutC(putbuf >> 8);
}

void Codec::FillBitBuffer()
{
    // Topped up a byte at a time while it holds 8 bits or fewer; past the source's end come 0 bits.
    while (getlen <= 8) {
        const int b = GetC();
        getbuf = (getbuf | (unsigned(b < 0 ? 0 : b) << (8 - getlen))) & 0xFFFF;
        getlen += 8;
    }
}

int Codec::GetBit()
{
    FillBitBuffer();
    const unsigned i = getbuf;
    getbuf = (getbuf << 1) & 0xFFFF;
    --getlen;
    return int((i >> 15) & 1);
}

int Codec::GetByte()
{
    FillBitBuffer();
    const unsigned i = getbuf;
    getbuf = (getbuf << 8) & 0xFFFF;
    getlen -= 8;
    return int((i >> 8) & 0xFF);
}

int Codec::DecodeChar()
{
    unsigned c = unsigned(son[R]);
    while (c < unsigned(T)) {
        // The bit picks the first or second child, and a value of T or more ends the descent at a
        // leaf.
        c += unsigned(GetBit());
        c = unsigned(son[c]);
    }
    c -= T;
    Update(int(c));
    return int(c);
}

int Codec::DecodePosition()
{
    unsigned i = unsigned(GetByte());
    const unsigned c = unsigned(d_tables.code[i]) << 6;
    // The byte already read holds the code and some of the lower 6 bits. A 3-bit code leaves 5 of
    // them in it, so 3 - 2 = 1 more bit is read.
    unsigned j = d_tables.len[i];
    // The rest of the code and the lower 6 bits follow bit by bit.
    j -= 2;
    while (j--)
        i = (i << 1) + unsigned(GetBit());
    return int(c | (i & 0x3F));
}

int32_t Codec::Encode()
{
    StartHuff();
    InitTree();
    // r is the start of the text to encode, and s is the oldest position, F bytes ahead of r in
    // the ring, which is overwritten next.
    int s = 0, r = N - F;
    int len = 0, c = 0;
    for (; len < F && (c = GetC()) >= 0; ++len)
        text_buf[r + len] = uint8_t(c);
    int32_t textsize = len;
    // Enters strings that begin in the blanks before the text, so that leading blanks can be
    // matched at once.
    for (int i = 1; i <= F; ++i)
        InsertNode(r - i);
    InsertNode(r);
    do {
        // Near the end the match may run into old bytes behind the text; it is cut to what is
        // left.
        if (match_length > len)
            match_length = len;
        if (match_length <= THRESHOLD) {
            match_length = 1;
            EncodeChar(text_buf[r]);
        } else {
            EncodeChar(unsigned(255 - THRESHOLD + match_length));
            EncodePosition(unsigned(match_position));
        }
        const int last_match_length = match_length;
        int i = 0;
        for (; i < last_match_length && (c = GetC()) >= 0; ++i) {
            DeleteNode(s);
            text_buf[s] = uint8_t(c);
            // Keeps the copy behind the ring equal to its start, which InsertNode relies on.
            if (s < F - 1)
                text_buf[s + N] = uint8_t(c);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            InsertNode(r);
        }
        textsize += i;
        // The source is exhausted: the window still moves on past the encoded bytes, but len
        // shrinks until nothing is left.
        while (i++ < last_match_length) {
            DeleteNode(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len)
                InsertNode(r);
        }
    } while (len > 0);
    EncodeEnd();
    // The stream carries no length or end mark, so the caller must keep this count and hand it to
    // LZHDecode.
    return textsize;
}

void Codec::Decode(int32_t size)
{
    StartHuff();
    int r = N - F;
    for (int32_t count = 0; count < size;) {
        int c = DecodeChar();
        if (c < 256) {
            PutC(unsigned(c));
            text_buf[r++] = uint8_t(c);
            r &= N - 1;
            ++count;
        } else {
            // Undoes the encoder's distance minus one. The bytes are copied singly because a match
            // may reach into its own output: position 0 with length 5 repeats the last byte five
            // times.
            const int i = (r - DecodePosition() - 1) & (N - 1);
            const int j = c - 255 + THRESHOLD;
            for (int k = 0; k < j; ++k) {
                c = text_buf[(i + k) & (N - 1)];
                PutC(unsigned(c));
                text_buf[r++] = uint8_t(c);
                r &= N - 1;
                ++count;
            }
        }
    }
}
} // namespace

int32_t LZHEncode(const TLzhGetBytes& AGetBytes, const TLzhPutBytes& APutBytes)
{
    Codec codec(AGetBytes, APutBytes);
    return codec.Encode();
}

void LZHDecode(int32_t ASize, const TLzhGetBytes& AGetBytes, const TLzhPutBytes& APutBytes)
{
    Codec codec(AGetBytes, APutBytes);
    codec.Decode(ASize);
}

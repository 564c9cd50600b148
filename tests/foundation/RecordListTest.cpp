#include "foundation/RecordList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using foundation::RecordList;

struct Keyed {
    int Key;
    char Tag;
};

class KeyedList : public RecordList<Keyed> {
public:
    bool Greater(const Keyed& listRecord, const Keyed& newRecord) const override {
        return listRecord.Key > newRecord.Key;
    }
};

// The records in list order, walked with the iteration idiom, as "key+tag" words.
std::string Contents(KeyedList& list) {
    std::string out;
    list.ResetCursor();
    while (const Keyed* r = list.Next()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(r->Key) + r->Tag;
    }
    return out;
}

void Fill(KeyedList& list, const std::vector<Keyed>& records) {
    for (const Keyed& r : records) list.InsertAfterCurrent(&r);
}

TEST(RecordList, EmptyListHasNoCursorAndIgnoresCursorMoves) {
    KeyedList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.AtFirst());
    EXPECT_TRUE(list.AtLast());
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.CurrentIndex(), -1);
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_EQ(list.GoTo(0), nullptr);
    EXPECT_EQ(list.DeleteCurrent(), nullptr);
    EXPECT_EQ(list.LastIndex(), -1);
}

TEST(RecordList, NullRecordsAreIgnored) {
    KeyedList list;
    list.InsertFirst(nullptr);
    list.InsertAfterCurrent(nullptr);
    list.ReplaceCurrent(nullptr);
    list.InsertSorted(nullptr);
    list.ReplaceSorted(nullptr);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(RecordList, StoresCopiesThatCallersMayChangeInPlace) {
    KeyedList list;
    Keyed r{1, 'a'};
    list.InsertFirst(&r);
    r.Key = 99;
    Keyed* stored = list.Current();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Key, 1);
    stored->Tag = 'z';
    EXPECT_EQ(Contents(list), "1z");
}

TEST(RecordList, IterationEndsWithNoCursorAndStartsAgainAtHead) {
    KeyedList list;
    Fill(list, {{1, 'a'}, {2, 'b'}, {3, 'c'}});
    EXPECT_EQ(Contents(list), "1a 2b 3c");
    EXPECT_EQ(list.CurrentIndex(), -1);
    ASSERT_NE(list.Next(), nullptr);
    EXPECT_EQ(list.Current()->Key, 1);
    EXPECT_EQ(list.CurrentIndex(), 0);
    EXPECT_TRUE(list.AtFirst());
    list.GoLast();
    EXPECT_TRUE(list.AtLast());
    EXPECT_EQ(list.CurrentIndex(), 2);
    ASSERT_NE(list.Prev(), nullptr);
    EXPECT_EQ(list.Current()->Key, 2);
}

TEST(RecordList, GoToWalksBothWaysAndIgnoresIndexPastTheEnd) {
    KeyedList list;
    Fill(list, {{10, 'a'}, {11, 'b'}, {12, 'c'}, {13, 'd'}});
    struct Case { int from; std::uint16_t to; int key; };
    const std::vector<Case> cases = {{-1, 2, 12}, {0, 3, 13}, {3, 0, 10}, {2, 2, 12}, {3, 1, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " to " + std::to_string(c.to));
        list.ResetCursor();
        if (c.from >= 0) list.GoTo(static_cast<std::uint16_t>(c.from));
        const Keyed* r = list.GoTo(c.to);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Key, c.key);
        EXPECT_EQ(list.CurrentIndex(), c.to);
    }
    list.GoTo(1);
    EXPECT_EQ(list.GoTo(4), nullptr);
    EXPECT_EQ(list.CurrentIndex(), 1);
    EXPECT_EQ(list.Current()->Key, 11);
}

TEST(RecordList, InsertAfterCurrentInTheMiddleAndAtTheTail) {
    KeyedList list;
    Fill(list, {{1, 'a'}, {3, 'c'}});
    list.GoTo(0);
    const Keyed middle{2, 'b'};
    list.InsertAfterCurrent(&middle);
    EXPECT_EQ(list.CurrentIndex(), 1);
    list.GoLast();
    const Keyed last{4, 'd'};
    list.InsertAfterCurrent(&last);
    EXPECT_TRUE(list.AtLast());
    EXPECT_EQ(list.LastIndex(), 3);
    EXPECT_EQ(Contents(list), "1a 2b 3c 4d");
    list.GoLast();
    EXPECT_EQ(list.Prev()->Key, 3);  // back links are right after both inserts
    EXPECT_EQ(list.Prev()->Key, 2);
}

TEST(RecordList, DeleteCurrentMakesThePreviousRecordCurrent) {
    KeyedList list;
    Fill(list, {{1, 'a'}, {2, 'b'}, {3, 'c'}});
    list.GoTo(1);
    const Keyed* now = list.DeleteCurrent();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Key, 1);
    EXPECT_EQ(list.CurrentIndex(), 0);
    EXPECT_EQ(list.LastIndex(), 1);

    // Deleting the first record leaves no cursor; the next Next finds the new first record.
    EXPECT_EQ(list.DeleteCurrent(), nullptr);
    EXPECT_EQ(list.CurrentIndex(), -1);
    ASSERT_NE(list.Next(), nullptr);
    EXPECT_EQ(list.Current()->Key, 3);
    EXPECT_TRUE(list.AtFirst());
    EXPECT_TRUE(list.AtLast());

    list.DeleteCurrent();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.LastIndex(), -1);
    const Keyed again{7, 'x'};
    list.InsertAfterCurrent(&again);  // head and tail were both cleared
    EXPECT_EQ(Contents(list), "7x");
}

TEST(RecordList, ReplaceCurrentWithoutCursorInsertsAtTheFront) {
    KeyedList list;
    Fill(list, {{1, 'a'}, {2, 'b'}});
    list.ResetCursor();
    const Keyed front{0, 'f'};
    list.ReplaceCurrent(&front);
    EXPECT_EQ(list.CurrentIndex(), 0);
    const Keyed over{5, 'o'};
    list.GoTo(2);
    list.ReplaceCurrent(&over);
    EXPECT_EQ(Contents(list), "0f 1a 5o");
}

TEST(RecordList, InsertSortedKeepsOrderAndInsertionOrderOfEqualKeys) {
    struct Case { std::vector<Keyed> before; Keyed insert; std::string after; int index; };
    const std::vector<Case> cases = {
        {{}, {5, 'n'}, "5n", 0},
        {{{1, 'a'}, {3, 'b'}}, {0, 'n'}, "0n 1a 3b", 0},        // smaller than all: new head
        {{{1, 'a'}, {3, 'b'}}, {9, 'n'}, "1a 3b 9n", 2},        // larger than all: new tail
        {{{1, 'a'}, {3, 'b'}}, {2, 'n'}, "1a 2n 3b", 1},
        {{{1, 'a'}, {2, 'b'}, {2, 'c'}, {3, 'd'}}, {2, 'n'}, "1a 2b 2c 2n 3d", 3},  // after equal keys
        {{{2, 'a'}}, {2, 'n'}, "2a 2n", 1},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        KeyedList list;
        Fill(list, c.before);
        list.InsertSorted(&c.insert);
        SCOPED_TRACE("insert " + std::to_string(c.insert.Key));
        EXPECT_EQ(list.CurrentIndex(), c.index);
        ASSERT_NE(list.Current(), nullptr);
        EXPECT_EQ(list.Current()->Tag, 'n');
        EXPECT_EQ(Contents(list), c.after);
    }
}

// Counts the comparisons the ordered insert asks for.
class CountingList : public KeyedList {
public:
    bool Greater(const Keyed& listRecord, const Keyed& newRecord) const override {
        ++Comparisons;
        return KeyedList::Greater(listRecord, newRecord);
    }
    mutable long Comparisons = 0;
};

TEST(RecordList, InsertSortedOfOrderedInputComparesOnlyAtTheEnds) {
    struct Case {
        const char* order;
        int (*key)(int i);
    };
    // Files come sorted (the bundled star files and index are), sometimes the other way round, and
    // with runs of equal keys.
    const std::vector<Case> cases = {
        {"ascending", [](int i) { return i; }},
        {"descending", [](int i) { return -i; }},
        {"ascending with equal keys", [](int i) { return i / 7; }},
        {"all equal", [](int) { return 5; }},
    };
    ASSERT_FALSE(cases.empty());
    constexpr int Records = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        CountingList list;
        for (int i = 0; i < Records; ++i) {
            const Keyed r{c.key(i), 'r'};
            list.InsertSorted(&r);
            ASSERT_EQ(list.Current()->Key, r.Key);
        }
        EXPECT_EQ(list.Count(), Records);
        EXPECT_LE(list.Comparisons, 2L * Records) << "a walk from the head costs some 12 million";
    }
}

TEST(RecordList, InsertSortedInAnyOrderEqualsAStableSort) {
    // Keys from a fixed pseudo-random sequence with many repeats; tags record the order of insertion.
    std::uint32_t seed = 12345u;
    const auto draw = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
    };
    for (int trial = 0; trial < 50; ++trial) {
        KeyedList list;
        std::vector<std::pair<int, int>> inserted;  // key, insertion number
        const int count = 1 + draw(60);
        for (int n = 0; n < count; ++n) {
            const Keyed r{draw(12), static_cast<char>('!' + n)};
            list.InsertSorted(&r);
            inserted.push_back({r.Key, n});
            ASSERT_EQ(list.Current()->Tag, r.Tag) << "the new record is current";
            // Its index, counted from the head, is where the cursor says.
            const std::int32_t index = list.CurrentIndex();
            list.ResetCursor();
            ASSERT_EQ(list.GoTo(static_cast<std::uint16_t>(index))->Tag, r.Tag) << "trial " << trial;
        }
        std::stable_sort(inserted.begin(), inserted.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string expected;
        for (const auto& [key, n] : inserted) {
            if (!expected.empty()) expected += ' ';
            expected += std::to_string(key) + static_cast<char>('!' + n);
        }
        EXPECT_EQ(Contents(list), expected) << "trial " << trial;
    }
}

TEST(RecordList, ReplaceSortedMovesTheCurrentRecordToItsPlace) {
    KeyedList list;
    for (int k : {1, 2, 3, 4}) {
        const Keyed r{k, static_cast<char>('a' + k - 1)};
        list.InsertSorted(&r);
    }
    list.GoTo(0);
    const Keyed moved{3, 'm'};
    list.ReplaceSorted(&moved);
    EXPECT_EQ(Contents(list), "2b 3c 3m 4d");
    list.ResetCursor();
    const Keyed added{0, 'z'};
    list.ReplaceSorted(&added);  // no cursor: nothing deleted
    EXPECT_EQ(Contents(list), "0z 2b 3c 3m 4d");
}

struct Counted {
    static inline int Alive = 0;
    Counted() { ++Alive; }
    Counted(const Counted&) { ++Alive; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --Alive; }
};

TEST(RecordList, DestroyFreesEveryRecordWhateverTheCursor) {
    {
        RecordList<Counted> list;
        const Counted c;
        for (int i = 0; i < 5; ++i) list.InsertAfterCurrent(&c);
        list.GoTo(2);
        EXPECT_EQ(Counted::Alive, 6);
    }
    EXPECT_EQ(Counted::Alive, 0);
}

}  // namespace

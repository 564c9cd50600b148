#pragma once

#include <cstdint>

namespace foundation {

// The program's one container: a doubly linked list of records held by value, with a cursor.
// Callers get the address of the stored copy and may change it in place. Operations that take a
// record take its address and do nothing for a null one.
template <typename T>
class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;
    virtual ~RecordList() { Clear(); }

    // Ordering of `InsertSorted`: true when the stored record must come after the new one.
    // Lists filled in file or entry order never ask it.
    virtual bool Greater(const T& listRecord, const T& newRecord) const {
        (void)listRecord;
        (void)newRecord;
        return false;
    }

    std::int32_t CurrentIndex() const { return currentIndex_; }
    std::int32_t LastIndex() const { return lastIndex_; }
    std::int32_t Count() const { return lastIndex_ + 1; }
    T* Current() const { return current_ ? &current_->Data : nullptr; }

    bool IsEmpty() const { return head_ == nullptr; }
    bool AtFirst() const { return current_ == head_; }
    bool AtLast() const { return current_ == tail_; }

    void ResetCursor() {
        current_ = nullptr;
        currentIndex_ = -1;
    }

    T* Next() {
        if (current_ == nullptr) {
            current_ = head_;
            currentIndex_ = 0;
        } else {
            current_ = current_->Next;
            ++currentIndex_;
        }
        if (current_ == nullptr) currentIndex_ = -1;
        return Current();
    }

    T* Prev() {
        if (current_ != nullptr) {
            current_ = current_->Prev;
            --currentIndex_;
        }
        return Current();
    }

    void GoLast() {
        current_ = tail_;
        currentIndex_ = lastIndex_;
    }

    // Walks from the cursor, so visiting the records in index order costs one step each.
    T* GoTo(std::uint16_t index) {
        const std::int32_t target = index;
        if (target > lastIndex_) return nullptr;
        while (currentIndex_ < target) Next();
        while (currentIndex_ > target) Prev();
        return Current();
    }

    void InsertFirst(const T* record) {
        if (record == nullptr) return;
        Node* node = new Node{*record, head_, nullptr};
        if (head_ != nullptr) head_->Prev = node;
        head_ = node;
        if (tail_ == nullptr) tail_ = node;
        current_ = node;
        currentIndex_ = 0;
        ++lastIndex_;
    }

    void InsertAfterCurrent(const T* record) {
        if (record == nullptr) return;
        if (current_ == nullptr) {
            InsertFirst(record);
            return;
        }
        Node* node = new Node{*record, current_->Next, current_};
        if (current_->Next != nullptr) {
            current_->Next->Prev = node;
        } else {
            tail_ = node;
        }
        current_->Next = node;
        current_ = node;
        ++currentIndex_;
        ++lastIndex_;
    }

    void ReplaceCurrent(const T* record) {
        if (record == nullptr) return;
        if (current_ == nullptr) {
            InsertFirst(record);
        } else {
            current_->Data = *record;
        }
    }

    // The record before the deleted one becomes current (none when the first was deleted).
    T* DeleteCurrent() {
        if (current_ == nullptr) return nullptr;
        Node* gone = current_;
        if (gone->Prev != nullptr) gone->Prev->Next = gone->Next; else head_ = gone->Next;
        if (gone->Next != nullptr) gone->Next->Prev = gone->Prev; else tail_ = gone->Prev;
        current_ = gone->Prev;
        --currentIndex_;
        --lastIndex_;
        delete gone;
        return Current();
    }

    // Before the first stored record that is Greater, after all equal ones; the new record is current.
    // A list filled by InsertSorted is in order, so the records that are Greater than the new one
    // are all at its end: the place is looked for from the tail backwards, and a file read in order
    // costs one comparison a record instead of a walk through all the records before it.
    void InsertSorted(const T* record) {
        if (record == nullptr) return;
        if (IsEmpty() || Greater(head_->Data, *record)) {
            InsertFirst(record);
            return;
        }
        GoLast();
        while (Greater(current_->Data, *record)) Prev();
        InsertAfterCurrent(record);
    }

    void ReplaceSorted(const T* record) {
        if (record == nullptr) return;
        DeleteCurrent();
        InsertSorted(record);
    }

    // Deletes every record, from the last one backwards.
    void Clear() {
        while (tail_ != nullptr) {
            Node* gone = tail_;
            tail_ = gone->Prev;
            delete gone;
        }
        head_ = nullptr;
        current_ = nullptr;
        currentIndex_ = -1;
        lastIndex_ = -1;
    }

private:
    struct Node {
        T Data;
        Node* Next;
        Node* Prev;
    };

    std::int32_t currentIndex_ = -1;
    std::int32_t lastIndex_ = -1;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* current_ = nullptr;
};

}  // namespace foundation

// The design state of a control or timer: what its constructor set, copied at the first Load
// of its window that it sees and put back on every Unload, so that each Load starts afresh.
//
// Each class keeps its properties in one plain record and names that record here once, in
// its constructor; copying and putting back a record is one assignment, so a property added
// to a record later is kept with the others without another line anywhere.
//
//     struct Props { std::string caption; bool opaque = false; } props_;
//     Label(...) { keepDesign(props_); }
#pragma once

#include <memory>
#include <vector>

class DesignState {
public:
    template <class Record>
    void Keep(Record& live) {
        records_.push_back(std::make_unique<Kept<Record>>(live));
    }
    void Save() {
        for (auto& r : records_) r->save();
        saved_ = true;
    }
    bool Saved() const { return saved_; }
    // In the order the records were kept: a base class's before its derived class's.
    void Restore() const {
        for (const auto& r : records_) r->restore();
    }

private:
    struct Slot {
        virtual ~Slot() = default;
        virtual void save() = 0;
        virtual void restore() const = 0;
    };
    template <class Record>
    struct Kept final : Slot {
        explicit Kept(Record& r) : live(r), design(r) {}
        void save() override { design = live; }
        void restore() const override { live = design; }
        Record& live;
        Record design;
    };
    std::vector<std::unique_ptr<Slot>> records_;
    bool saved_ = false;
};

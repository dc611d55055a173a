#pragma once
// Change notices of a presentation model, collected while a command runs: a window redraws once at
// the command's end, not once for every field the command touches.
namespace kelmora {

class ChangeBatching {
public:
    // One change: told at once, or at the end of the running batch.
    void notify() {
        if (depth_ > 0)
            dirty_ = true;
        else
            emitChanged();
    }

protected:
    ChangeBatching() = default;
    ~ChangeBatching() = default;
    ChangeBatching(const ChangeBatching&) = delete;
    ChangeBatching& operator=(const ChangeBatching&) = delete;

    // Tells the model's watchers (its `changed` signal).
    virtual void emitChanged() = 0;
    // The running batch ends with a notice even if nothing else changes.
    void markDirty() { dirty_ = true; }

private:
    friend class ChangeBatch;
    int depth_ = 0;
    bool dirty_ = false;
};

// Collects the change notices of one command into one notice at its end; batches nest.
class ChangeBatch {
public:
    explicit ChangeBatch(ChangeBatching& model) : model_(model) { ++model_.depth_; }
    ~ChangeBatch() {
        if (--model_.depth_ == 0 && model_.dirty_) {
            model_.dirty_ = false;
            model_.emitChanged();
        }
    }
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

private:
    ChangeBatching& model_;
};

} // namespace kelmora

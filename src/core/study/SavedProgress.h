#pragma once

// What a progress store finds in option.ini: a saved record, none, or one it cannot use.
enum class SavedState { Saved, NothingSaved, Damaged };

// A store's answer to a load: its state and, when Saved, the record.
template <typename Record> struct LoadedProgress
{
    SavedState state = SavedState::NothingSaved;
    Record record;
};

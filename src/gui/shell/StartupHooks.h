#pragma once

#include <functional>

// The steps of start-up that other parts of the program supply: the dictionary tables
// and the speech object. An empty hook is skipped. Start-up runs them in this order,
// after the window is shown:
//
//   show the window, let pending events run once
//   loadToneTable           the tone table
//   (PolyphoneMode and NeutralToneMode from option.ini)
//   createSpeaker           the speech object with its first installed voice
//   (progress strip reset)
//   loadRemainingTables     every other dictionary table
//   (focus into the Chinese box)
//
// A hook that throws is taken as a failed step: start-up goes on with the next one.
struct StartupHooks final
{
    std::function<void()> loadToneTable;
    std::function<void()> createSpeaker;
    std::function<void()> loadRemainingTables;
};

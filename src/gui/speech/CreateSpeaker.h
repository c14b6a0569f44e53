#pragma once

#include <memory>

#include "gui/shell/Speaker.h"

// The program's speaker: the Mandarin voice of libespeak-ng, played on ALSA's default
// device. Never null; without engine, voice or sound it stays silent.
std::unique_ptr<Speaker> createSpeaker();

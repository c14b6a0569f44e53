// Must not compile: the core library links Qt Core only.
#include <alsa/asoundlib.h>
#include <espeak-ng/speak_lib.h>

int coreIncludesSpeech()
{
    return 0;
}

// Stand-in found first on the core library's include path.
#error "The core library links Qt Core only: ALSA is for the GUI library."

#include "platform/audio_clip.h"

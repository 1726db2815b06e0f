/*
 * Requests a faded track change from the shared manager at start.
 */
#include "toolkit/music/music_emitter.h"

#include "toolkit/music/music_manager.h"

void MusicEmitter::OnStart() {
    if (MusicManager::Instance && musicClip)
        MusicManager::Instance->NextClip(musicClip);
}

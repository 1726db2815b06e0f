/*
 * Hands its clip to the music manager at start, if both exist.
 */
#include "toolkit/audio/music_emitter.h"

#include "toolkit/audio/music_manager.h"

void MusicEmitter::OnStart() {
    if (MusicManager::Instance && musicClip)
        MusicManager::Instance->NextClip(musicClip);
}

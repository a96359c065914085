// garage_music.cpp — the menu music: an optional intro, then the loop.
// Operations: PlayLoop (timed sequence started when the garage starts). A bank screen left open
// from the map is closed as the visit begins, before the player can open one here.
#include "core/the_manager.h"
#include "garage/main_garage_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace redline {

rl::Sequence MainGarageManager::PlayLoop() {
  if (auto* market = TheManager::scene.marketParent.get(); market && market->activeInHierarchy()) CloseMarket();
  co_await rl::WaitSeconds(0.1);
  rl::AudioSource* source = music.musicSource.get();
  if (source && music.introClip) {
    source->clip = music.introClip;
    source->loop = false;
    source->Play();
    co_await rl::WaitSeconds(music.introClip->length() - 0.02);
  }
  source = music.musicSource.get();
  if (source && music.loopClip) {
    source->clip = music.loopClip;
    source->loop = true;
    source->Play();
  }
}

}  // namespace redline

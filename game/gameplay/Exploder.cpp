/*
 * Gathers the bodies of the object's direct children, plays the bang through an audio source it
 * adds itself, then pushes each body in a random direction. Start must fill pieces before Explode
 * reads them; calling Explode again pushes the same bodies once more.
 */
#include "game/gameplay/Exploder.h"

#include <cmath>
#include <numbers>

#include "engine/base/Random.h"
#include "engine/scene/objects/GameObject.h"
#include "engine/scene/types/TypeBuilder.h"

namespace game {

void Exploder::Start() {
    pieces.clear();
    for (ec::GameObject* child : gameObject().children())
        pieces.emplace_back(child->GetComponent<ec::Rigidbody2D>());
    ec::AudioSource& source = gameObject().AddComponent<ec::AudioSource>();
    source.clip = boomClip;
    source.Play();
    boomSource = source;
    Explode();
}

void Exploder::Explode() {
    for (const ec::Ref<ec::Rigidbody2D>& piece : pieces) {
        // One angle gives both force components, so the push has length violence whatever the
        // direction: 500 at a quarter turn is about (0, 500).
        const float angle = ec::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
        // A child without a body still draws its direction, so the other pieces' draws stay put.
        if (ec::Rigidbody2D* body = piece.Get())
            body->AddForce({violence * std::cos(angle), violence * std::sin(angle)});
    }
}

void Exploder::RegisterType() {
    ec::RegisterComponent<Exploder>("Exploder")
        .Field("violence", &Exploder::violence)
        .AssetField("boomClip", &Exploder::boomClip)
        .Operation("Explode", &Exploder::Explode);
}

}  // namespace game

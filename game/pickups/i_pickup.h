#pragma once

namespace Game {

/// A reward lying in the arena. The player's targeting component starts it when its trigger
/// volume touches the pickup's collider; nothing else in the game does.
class IPickup {
public:
    virtual ~IPickup() = default;
    /// Starts the pickup's flight to the player.
    virtual void Interact() = 0;
};

}  // namespace Game

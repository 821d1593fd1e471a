#pragma once
// The game's collision layers, tags and their collision matrix, in one place.
//
// Layers (the index is a GameObject's `layer`):
//   "Ball"   8  board balls, cats and cages: what shots stop on and what the
//               rainbow and dart casts look for
//   "Bullet" 9  the shooter's balls (tagged "bullet")
//   "Wall"  10  side walls, the ceiling, the bottom edge and the dead lines
// Balls among themselves and walls among themselves are ignored; balls meet
// the walls (a swinging board's balls hit its edges and dead lines), and the
// Bullet layer collides with everything.
#include <string_view>

class GameLayers {
public:
    static constexpr std::string_view kBall = "Ball";
    static constexpr std::string_view kBullet = "Bullet";
    static constexpr std::string_view kWall = "Wall";
    static constexpr int kBallIndex = 8;
    static constexpr int kBulletIndex = 9;
    static constexpr int kWallIndex = 10;

    // Tags the rules compare against.
    static constexpr std::string_view kTagBall = "ball";      // board balls, cages; the ceiling of a hung board
    static constexpr std::string_view kTagCat = "Cat1";       // cats on the board
    static constexpr std::string_view kTagWall = "wall";      // side walls; the ceiling of a swinging board
    static constexpr std::string_view kTagBullet = "bullet";  // shot balls
    static constexpr std::string_view kTagFinish = "Finish";  // the bottom edge

    // Names the layers and sets the collision matrix. Idempotent; returns false
    // (and logs) when one of the indexes is already taken by another name.
    static bool Define();
    // Layer indexes (Define() first).
    static int Ball() { return kBallIndex; }
    static int Bullet() { return kBulletIndex; }
    static int Wall() { return kWallIndex; }
};

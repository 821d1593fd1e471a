#pragma once
// The shooter's part of the level scene, assembled in code. What is in it:
//
//   shooter          BulletControl at (0, kShooterY), KeyAim (the keys' and the
//                    controller's aim); the wheel's balls become its children
//     qiu_bg         backdrop disc behind the wheel
//     eff_quan       ring of sparkles around the wheel (first ball's colour)
//     huan_1 huan_2  launcher rings: the usual one, the laser prize's (hidden)
//     sheguang_root  at slot 0, turned toward the aim point
//       sheguang_spr the aim light
//   line             Line: the dotted form (TweenLine "tLine" with its pooled
//                    dots), the laser form (LineRenderer "rLine", off) and the
//                    laser's corner effect ("guaijiao", hidden)
//   prepare          PrepareShoot with its pooled markers
//   landing_preview  LandingPreview: the ghost of the landing cell (made when first shown)
//   ShooterCanvas    a canvas behind every other one (sorting order
//                    kCanvasOrder), holding the full-screen input surface
//     drag           DragUI on a transparent raycast target
//
// Every ball gets `material_bullet`: no friction, full bounce.
namespace engine {
class Tilemap;
}
class BulletControl;

struct ShooterScene {
    static constexpr float kShooterY = -7.0f;
    static constexpr int kCanvasOrder = -100;
    static constexpr float kDotSpacing = 0.45f;  // world units between guide dots
    static constexpr float kDotSpeed = 2.0f;     // spacings per second
    static constexpr float kLaserWidth = 0.32f;

    // Builds the shooter for the board `map`; call inside the level scene's construction scope.
    static BulletControl* Build(engine::Tilemap* map);
};

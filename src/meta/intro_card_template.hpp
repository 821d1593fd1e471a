#pragma once
// The template "panel/IntroCardPanel" (IntroCardPanel), as rows: the dialog
// frame with the element's name on its ribbon, a glow with the element's
// picture (and, for the swinging board, a ring of balls rocking about its
// cat), the sentence, "Got it" and the close button. Registered by
// MetaPanelTemplates.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct IntroCardTemplate {
    static engine::GameObject* Build(engine::Transform* parent);
};

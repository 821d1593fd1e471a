/*
 * Gathers the analytics event names as compile-time strings, so senders share one spelling and a
 * mistyped constant fails to compile. There is no state and nothing to set up. The string is what
 * names the event, so a constant can be renamed freely, while changing its text makes a different
 * event.
 */
#pragma once
// Names of the game's analytics events (Constant::Event::Home_Login is "login").
class Constant {
public:
    // The members are plain character pointers, so == compares addresses; compare the text through
    // std::string_view or strcmp. Being constexpr they are also inline, and the header can be
    // included in many source files without a separate definition.
    struct Event {
        static constexpr const char* Home_Login = "login";
        static constexpr const char* Home_Loading_Start = "loading_start";
        static constexpr const char* Home_Loading_Complete = "loading_complete";
        static constexpr const char* Home_Level_Show = "level_show";
        static constexpr const char* Home_Level_Start = "level_start";
        static constexpr const char* Home_Level_Buff_Show = "level_buff_show";  // defined, never sent
        static constexpr const char* Home_Level_Buff_Click = "level_buff_click";
        // The capitals belong to the name: "guide_box" would be a different string.
        static constexpr const char* Home_Guide_Box = "Guide_Box";
        static constexpr const char* Game_Start = "game_start";
        static constexpr const char* Game_Victory = "game_victory";
        static constexpr const char* Game_Lose = "game_lose";
        static constexpr const char* Game_Prop_Show = "game_prop_show";
        static constexpr const char* Game_Prop_Use = "game_prop_use";
        static constexpr const char* Game_Exit = "game_exit";
        static constexpr const char* Game_Exit_Confirm = "game_exit_confirm";
        // Mixed case here too, unlike the other game_ names.
        static constexpr const char* Game_AddBall_Show = "game_addBall_show";
        static constexpr const char* Appraise_Show = "appraise_show";
        static constexpr const char* Appraise_Click = "appraise_click";

        // Tutorial steps, each sent once per installation.
        static constexpr const char* step1 = "step1";
        // For the steps, the constant and its text are identical.
        static constexpr const char* step2 = "step2";
        static constexpr const char* step3 = "step3";
        static constexpr const char* step4 = "step4";
        static constexpr const char* step5 = "step5";
        static constexpr const char* step6 = "step6";
        static constexpr const char* step7 = "step7";
        static constexpr const char* step8 = "step8";
        static constexpr const char* step9 = "step9";
        static constexpr const char* step10 = "step10";
        static constexpr const char* step11 = "step11";
        static constexpr const char* step12 = "step12";
        static constexpr const char* step13 = "step13";
        static constexpr const char* step14 = "step14";
        static constexpr const char* step15 = "step15";
        static constexpr const char* step16 = "step16";
        static constexpr const char* step17 = "step17";
        static constexpr const char* step18 = "step18";
        static constexpr const char* step19 = "step19";
        static constexpr const char* step20 = "step20";
        static constexpr const char* step21 = "step21";
        // The _1 names are events of their own beside the plain steps, and exist only for steps 4,
        // 5, 7, 8, 10 and 11.
        static constexpr const char* step4_1 = "step4_1";
        static constexpr const char* step5_1 = "step5_1";
        static constexpr const char* step7_1 = "step7_1";
        static constexpr const char* step8_1 = "step8_1";
        static constexpr const char* step10_1 = "step10_1";
        static constexpr const char* step11_1 = "step11_1";
    };
};

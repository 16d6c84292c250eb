// The garage's colours page: paint from the colour picker, gloss and a new
// plate through the purchase dialog, and the three skin lists. It serves the
// repair station in "CARRER" and the menu's garage (GARAGE_MENU), where the
// camera, the fade, the blur, the page switching and the plate meshes are
// left out.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/rendering.h"
#include "services_garage/color_picker.h"

namespace kovr {

class CTO_COLORS : public engine::Component {
 public:
  // The pending price the buy gate compares with; kept across pages and scene loads.
  static inline int COST_ = 0;

  bool GARAGE_MENU = false;
  bool CTO_1 = false, CTO_2 = false, CTO_3 = false;  // the station flags as the page opened
  engine::Ref<engine::GameObject> CAMERA;
  std::shared_ptr<engine::Material> KOVR_COLOR;
  std::string STANDART_TEXTURE, GLOSS, METTALIC, CHROME;  // reflection cubes of gloss 0..3
  engine::Ref<ColorPicker> cPicker;
  float R = 0, G = 0, B = 0, A = 0;  // the stored paint as last read
  int temp_gloss = 0;                // the gloss being browsed
  engine::Ref<engine::GameObject> GLOSS_TEXT, GLOSS_BUT, PAINT_BUT;
  engine::AudioClipHandle PAINT_AUDIO, TUK_TUK;
  // The purchase dialog.
  engine::Ref<engine::GameObject> BUY_UI, BUY_NAME, BUY_COST;
  int BUY_COST_ = 0;
  int ID_ = 0;  // 0 gloss, 1 paint, 2 plate, 3 standard skin, 4 premium skin, 5 3D skin
  int buy_ = 0;
  // The plate editor.
  engine::Ref<engine::GameObject> NOMER_UI, NAME_FIELD, REGION_FIELD;
  std::string NAME_FIELD_, REGION_FIELD_;  // last non-empty input of each field
  engine::Ref<engine::GameObject> NAME_FIELD__, REGION_FIELD__, ACCEPT_NOMER;
  engine::Ref<engine::GameObject> NOMER_1, NOMER_2, REGION_1, REGION_2;  // the truck's plate meshes
  engine::Ref<engine::GameObject> UI, MAIN_UI;
  // The skin lists.
  engine::Ref<engine::GameObject> SKIN_CAT1, SKIN_CAT2, SKIN_CAT3, BUY_SKIN1, BUY_SKIN2, BUY_SKIN3, CAT1_BUTT,
      CAT2_BUTT, CAT3_BUTT;
  engine::Ref<engine::GameObject> SKIN_SCROLL, SKIN_SCROLL1, SKIN_SCROLL2, SKIN_SCROLL3;
  float scrl = 0;  // the lists' scroll, settling at 1
  engine::Ref<engine::GameObject> APPLY_BUTTON;
  std::shared_ptr<engine::Material> KOVR_ALPHA;
  std::string KOVR_ALPHA_NORM, KOVR_ALPHA_SKIN3D_1, KOVR_ALPHA_SKIN3D_2, KOVR_ALPHA_SKIN3D_3, KOVR_ALPHA_SKIN3D_4,
      KOVR_ALPHA_SKIN3D_5;
  engine::Ref<engine::GameObject> SKIN_3D_OBJ1, SKIN_3D_OBJ2, SKIN_3D_OBJ3, SKIN_3D_OBJ4, SKIN_3D_OBJ5;

  void on_enable() override { open_page(); }
  void on_update() override;

  void NEXT_GLOSS();
  void PREV_GLOSS();
  void UPDATE_GLOSS();   // the bought gloss on the body
  void UPDATE_GLOSS2();  // the browsed gloss on the body
  void UPD_CLR();        // the picked colour on the body now
  void PAINT_BUTT();     // the paint can be bought again
  void BUY_(int ID);
  void ACCEPT_BUY();
  void CANCEL_BUY();
  void NOMER_CHANGE();
  void NOMER_CHANGE_CANCEL();
  void END_NOMER_();  // live preview of the typed number
  void END_REGION_();
  void END_NOMER();   // the number input finished
  void END_REGION();
  // Leaves the page: the body back to the stored look, the money stored.
  void EXIT();

  void CAT_1() { choose_tab(1); }
  void CAT_2() { choose_tab(2); }
  void CAT_3() { choose_tab(3); }
  void APPLY_SKIN();
  void DELETE_SKINS();

 private:
  void open_page();
  void restart_fade() const;
  void camera_to_station() const;
  void plate_meshes(std::string_view number, std::string_view region) const;
  void stored_plate_on_meshes() const;
  void plate_labels() const;
  void plate_accept_follows(const engine::Ref<engine::GameObject>& field, std::string& last);
  void buy_skin_done();
  void choose_tab(int tab);
  void select_tab(int tab);
  int shown_tab() const;
  void refresh_shown_tab();
  void show_buy_button(int tab);
};

// The menu garage's colours page: the career page shows it with the garage
// and calls its EXIT when the garage closes.
inline constexpr std::string_view kMenuGarageColours = "/GARAGE_COLORS_UI";
// That page in the "MENU" scene as built; none in another scene.
CTO_COLORS* menu_garage_colours();

}  // namespace kovr

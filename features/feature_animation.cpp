#include "features/feature_animation.h"

namespace kivra {

int nextScatterFrame(MachineState& st) {
    if (st.scatterframe >= 18) st.scatterdirection = 1;
    if (st.scatterframe == 1) st.scatterdirection = 0;
    if (st.scatterdirection == 1) {
        st.scatterframe = static_cast<i16>(st.scatterframe - 1);
        if (st.scatterframe < 1) st.scatterframe = 1;
    } else {
        st.scatterframe = static_cast<i16>(st.scatterframe + 1);
    }
    // A frame counter edited from outside never points past the list.
    if (st.scatterframe > 18) st.scatterframe = 18;
    if (st.scatterframe < 1) st.scatterframe = 1;
    return st.scatterframe;
}

int nextCabinetFrame(MachineState& st) {
    st.timer4frame = static_cast<i16>(st.timer4frame + 1);
    if (st.timer4frame > 8 || st.timer4frame < 1) st.timer4frame = 1;
    return st.timer4frame;
}

WildBadgeFrame nextWildBadgeFrame(MachineState& st) {
    WildBadgeFrame f;
    if (st.spinwin < 1) return f;
    switch (st.multiplier) {
        case 1: return f;
        case 2: st.multiplierlastframe = 12; break;
        case 3: st.multiplierlastframe = 16; break;
        case 5: st.multiplierlastframe = 20; break;
        case 10: st.multiplierlastframe = 24; break;
        default: break;  // any other value keeps the last badge
    }
    st.multiplierframe = static_cast<i16>(st.multiplierframe + 1);
    if (st.multiplierframe > st.multiplierlastframe) st.multiplierframe = static_cast<i16>(st.multiplierlastframe - 3);
    st.wildframe = static_cast<i16>(st.wildframe + 1);
    if (st.wildframe > 8 || st.wildframe < 1) st.wildframe = 1;
    if (st.multiplierlastframe < 12 || st.multiplierframe < 9) return f;  // no badge chosen yet
    f.draw = true;
    f.cabinet = st.wildframe;
    f.badge = st.multiplierframe;
    return f;
}

}  // namespace kivra

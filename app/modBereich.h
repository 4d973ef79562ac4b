#pragma once

// Range checks shared by the model: symbol numbers, positions and the like.
namespace modBereich {

// Whether wert lies between von and bis, both included.
constexpr bool Zwischen(int wert, int von, int bis)
{
    return wert >= von && wert <= bis;
}

}

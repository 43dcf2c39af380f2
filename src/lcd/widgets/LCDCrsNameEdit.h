// The LCD's name-edit cursor: the field in which a screen's name is typed.
//
// stand-in: only the process-wide current name edit exists (the host's key
// map asks whether one is open, to pass typed characters on as characters);
// missing are the edit buffer, typing, drawing, the history and the F-key
// actions.
#pragma once

class CLCDCrsNameEdit {
public:
    // Becomes the current name edit when none is.
    CLCDCrsNameEdit();
    // Clears the current name edit when it is this one.
    virtual ~CLCDCrsNameEdit();
    CLCDCrsNameEdit(const CLCDCrsNameEdit&) = delete;
    CLCDCrsNameEdit& operator=(const CLCDCrsNameEdit&) = delete;

    // The current name edit, or null while no name edit is open.
    static CLCDCrsNameEdit* GetCurrent();
};

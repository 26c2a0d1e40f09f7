#pragma once
// Gives every string grid its drop-down editors: the hooks through which the
// grid opens and stores them and reports a picker's choice, and the grid
// drop-down's maker. Called once at program start (a second call changes
// nothing); without it cells of the drop-down editor types open no editor.
void Register_Grid_Drop_Down_Editors();

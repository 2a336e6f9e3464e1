@ The word loop of gradient_row in gradient.cpp for the ARM926 (ARMv5TE, ARM
@ state), whose C++ twin gradient_words_cpp states the rule
@ (gradient_words.h): four pixels a step, from a row, the rows above and
@ below it and gradients that all start on a word. For the pixels x..x+3 of
@ the word at c:
@
@   left  = row[x-1..x+2], right = row[x+1..x+4]
@   gx    = (left - right) >> 1, gy = (up - down) >> 1   in each byte lane
@
@ each from the lanes' inverted half differences (b & ~a) + (0x7F7F7F7F &
@ ~((a ^ b) >> 1)), whose low seven bits the stores invert back; then
@ stored as the (gx, gy) byte pairs of the four pixels, two words. The row's
@ words are loaded once each: left takes its first byte from the word
@ before, right its last from the word after (both inside the frame, as the
@ rows above and below are). A step takes 30 instructions, the turn of two
@ steps 2 more.
@
@ void imaging_gradient_words_arm926(const uint8_t *row, int8_t *out,
@                                    int32_t stride, const uint8_t *end);
@
@ row is pixel x, on a word; out its gradient pair, on a word; end is row
@ plus four bytes per step, at least one step on.

        .syntax unified
        .arm
        .text

        .equ    LOW_SEVEN_BITS, 0x7F7F7F7F
        .equ    EVEN_LANES, 0x00FF00FF

        c       .req r0         @ the word of pixels x..x+3
        out     .req r1         @ their gradient pairs
        stride  .req r2         @ the image's width
        end     .req r3         @ the row's end
        low7    .req r4         @ LOW_SEVEN_BITS
        even    .req r5         @ EVEN_LANES
        wa      .req r6         @ two row words, taken in turn as the
        wb      .req r7         @ current and the previous one
        right   .req r8         @ row[x+1..x+4], then gx, then pixels 1 and 3
        left    .req r9         @ row[x-1..x+2], then the first word stored
        up      .req r10        @ the row above, then the second word stored
        down    .req r11        @ the row below, then gy
        t       .req r12        @ scratch, then pixels 0 and 2
        u       .req lr         @ scratch

@ \b becomes the inverted half differences of (\a - \b) >> 1 by lane.
        .macro  inverted_halves b, a
        eor     t, \a, \b
        bic     t, low7, t, lsr #1
        bic     \b, \b, \a
        add     \b, \b, t
        .endm

@ One step, with the current word in \mid and the previous one in \prev;
@ leaves the next word, the next step's current one, in \prev and c on it.
        .macro  step mid, prev
        ldr     up, [c, -stride]
        ldr     down, [c, stride]
        mov     left, \prev, lsr #24
        orr     left, left, \mid, lsl #8
        ldr     \prev, [c, #4]!
        mov     right, \prev, lsl #24
        orr     right, right, \mid, lsr #8
        inverted_halves right, left     @ gx
        inverted_halves down, up        @ gy
        and     t, right, even          @ pixels 0 and 2: gx | gy << 8
        and     u, down, even
        orr     t, t, u, lsl #8
        and     right, even, right, lsr #8 @ pixels 1 and 3 likewise
        bic     down, down, even
        orr     right, right, down
        mov     u, t, lsl #16           @ pixels 0 and 1
        mov     u, u, lsr #16
        orr     left, u, right, lsl #16
        mov     right, right, lsr #16   @ pixels 2 and 3
        mov     t, t, lsr #16
        orr     up, t, right, lsl #16
        eor     left, left, low7
        eor     up, up, low7
        stmia   out!, {left, up}
        .endm

@ The steps go two a turn, the words taking the current and the previous
@ part in turn; an odd count enters the turn at its second step.
        .global imaging_gradient_words_arm926
        .hidden imaging_gradient_words_arm926
        .type   imaging_gradient_words_arm926, %function
        .p2align 2
imaging_gradient_words_arm926:
        push    {r4-r11, lr}
        ldr     low7, =LOW_SEVEN_BITS
        ldr     even, =EVEN_LANES
        sub     t, end, c
        tst     t, #4
        ldreq   wa, [c]
        ldreq   wb, [c, #-4]
        ldrne   wb, [c]
        ldrne   wa, [c, #-4]
        bne     2f
1:
        step    wa, wb
2:
        step    wb, wa
        cmp     c, end
        bne     1b
        pop     {r4-r11, pc}
        .ltorg
        .size   imaging_gradient_words_arm926, . - imaging_gradient_words_arm926

        .section .note.GNU-stack, "", %progbits

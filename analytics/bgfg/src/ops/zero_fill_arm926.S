@ The bulk of zero_bytes for the ARM926 (ARMv5TE, ARM state): whole blocks
@ of 192 bytes from a word boundary, each as four stores of twelve zero
@ registers, so that a block takes six instructions where the doubleword
@ stores of zero_fill.cpp take eleven per 64 bytes. The bytes before the
@ boundary and after the last block stay with the C++.
@
@ void bgfg_zero_blocks_arm926(uint32_t *p, size_t blocks);
@
@ blocks is at least 1; p is on a word boundary.

        .syntax unified
        .arm
        .text

        .equ    BLOCK_STORES, 4         @ twelve words each

@ The registers: p and the block count, the twelve zeros in r2..r12, lr.
        p       .req r0
        blocks  .req r1

        .global bgfg_zero_blocks_arm926
        .type   bgfg_zero_blocks_arm926, %function
        .p2align 2
bgfg_zero_blocks_arm926:
        push    {r4-r11, lr}
        mov     r2, #0
        mov     r3, #0
        mov     r4, #0
        mov     r5, #0
        mov     r6, #0
        mov     r7, #0
        mov     r8, #0
        mov     r9, #0
        mov     r10, #0
        mov     r11, #0
        mov     r12, #0
        mov     lr, #0
1:
        .rept   BLOCK_STORES
        stmia   p!, {r2-r12, lr}
        .endr
        subs    blocks, blocks, #1
        bne     1b
        pop     {r4-r11, pc}
        .size   bgfg_zero_blocks_arm926, . - bgfg_zero_blocks_arm926

        .section .note.GNU-stack, "", %progbits
